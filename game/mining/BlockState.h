#pragma once
// A terrain's record of one cell: where its block stands, its kind, the fraction of hit points
// left and the ore still inside. The live block is set while the cell is loaded and not mined out.
#include <glm/glm.hpp>

#include <string>

#include "engine/core/Ref.h"

namespace Orvane {

class MiningBlock;

struct BlockState {
  int gridPositionX = 0;  // cell coordinates in the terrain's layout picture
  int gridPositionY = 0;
  glm::vec3 worldPosition{0.0f};
  std::string blockType;  // block type name, "Block01" ...
  float state = 1.0f;     // fraction of hit points left: 1 intact, 0 mined out
  int ironOres = 0;
  int goldOres = 0;
  engine::Ref<MiningBlock> blockObj;
};

}  // namespace Orvane
