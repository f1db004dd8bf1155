#pragma once
// What the pieces of a mining block would show were they objects, while the block has none yet
// (it is light: see MiningBlock::pieces). Each setting starts as the pieces template has it and
// changes as the pieces would under the block's calls: the drawing of light blocks draws it, and
// making the pieces applies it to them.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>

namespace Orvane {

struct PiecesLook {
  // The pieces template's own material, or the block kind's block or iron material.
  enum class Material : std::uint8_t { Template, Block, Iron };

  Material body = Material::Template;
  Material top = Material::Template;  // Template or Block
  bool intactTopMesh = false;         // the top has the mesh of randomTopObjs[0], not the template's
  bool whole = false;                 // body and top set for a whole block (state 1)
  float topHeight = 0.0f;             // the top's height then (topObjectHeight at the time)
  bool veinsSet = false;              // veins shown or hidden by the block; the template's until then
  bool veinsShown = false;
  bool veinsTurned = false;                         // veins turned by the block; the template's until then
  glm::quat veinsRotation{1.0f, 0.0f, 0.0f, 0.0f};  // as given to SetLocalRotation
};

}  // namespace Orvane
