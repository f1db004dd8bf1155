#pragma once
// Keeps the blocks whose colliders touch the miner's mining volume, in order of entry, and picks
// the one the miner faces most directly (distance does not count). Mined blocks leave the list
// when they announce it; blocks switched off some other way leave at the next pick.
#include <glm/glm.hpp>

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "game/mining/MiningBlock.h"

namespace Orvane {

class MiningSensor final : public engine::Behaviour {
  ORVANE_COMPONENT(MiningSensor)
 public:
  std::vector<engine::Ref<MiningBlock>> closeBlocks;     // touching the volume, no duplicates
  std::vector<engine::Ref<MiningBlock>> depletedBlocks;  // scratch of one GetClosestBlock call

  int numberOfCloseBlocks() const { return static_cast<int>(closeBlocks.size()); }
  // The active block whose flat direction from position best matches forward; on equal scores
  // the later entry wins. Inactive blocks are dropped from the list. None when nothing scores.
  MiningBlock* GetClosestBlock(const glm::vec3& position, const glm::vec3& forward);
  void BlockMined(MiningBlock& block);

  void Awake() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  void Remove(const MiningBlock* block);
};

}  // namespace Orvane
