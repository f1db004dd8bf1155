#include "game/demo/DemoMiningField.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/routine/RoutineScheduler.h"

namespace Orvane {

void DemoMiningField::Start() {
  const glm::vec3 origin = GetTransform().Position();
  int n = 0;
  for (std::size_t row = 0; row < kinds.size(); ++row)
    for (std::size_t column = 0; column < states.size(); ++column, ++n) {
      const glm::vec3 at =
          origin + glm::vec3(spacing * static_cast<float>(column), 0.0f, spacing * static_cast<float>(row));
      MiningBlock* block = MiningBlock::GetMiningBlock(kinds[row], at, states[column]);
      if (!block) continue;
      block->SetIronOres(n % 2 == 0 ? ironPerBlock : 0);
      block->SetGoldOres(n % 3 == 0 ? goldPerBlock : 0);
      placed_.emplace_back(block);
    }
  if (hitInterval > 0.0f) engine::StartRoutine(*this, Hammer());
}

// Hits the blocks of the first column in turn, towards the camera's side.
engine::Routine DemoMiningField::Hammer() {
  for (std::size_t i = 0;; i = (i + states.size()) % std::max<std::size_t>(placed_.size(), 1)) {
    co_await engine::Seconds(hitInterval);
    if (i >= placed_.size() || !placed_[i] || !placed_[i]->GetObject().ActiveInHierarchy()) continue;
    MiningBlock& block = *placed_[i];
    block.GetHit(1.0, block.GetTransform().Position() + glm::vec3(0.0f, 1.4f, -0.6f), {0.0f, 0.0f, -1.0f});
  }
}

ORVANE_REGISTER_COMPONENT(DemoMiningField);

}  // namespace Orvane
