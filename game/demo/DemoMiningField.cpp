/*
 * Start lays a grid from this object's position, kinds along z and states along x, and keeps the
 * blocks row by row in `placed_`. Hammer then walks that list as an endless routine, with one wait
 * per round.
 */
#include "game/demo/DemoMiningField.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/routine/RoutineScheduler.h"
#include "game/mining/MiningStructure.h"

namespace Orvane {

void DemoMiningField::Start() {
  const glm::vec3 origin = GetTransform().Position();
  int n = 0;
  for (std::size_t row = 0; row < kinds.size(); ++row)
    for (std::size_t column = 0; column < states.size(); ++column, ++n) {
      const glm::vec3 at =
          origin + glm::vec3(spacing * static_cast<float>(column), 0.0f, spacing * static_cast<float>(row));
      MiningBlock* block = MiningBlock::GetMiningBlock(kinds[row], at, states[column]);
      // A cell without a block still advances `n`, so the ore pattern follows the grid and not the
      // list.
      if (!block) continue;
      // Counting from 0, cells 0, 2 and 4 get iron and cells 0 and 3 get gold, so cell 0 holds
      // both and cell 1 neither.
      block->SetIronOres(n % 2 == 0 ? ironPerBlock : 0);
      block->SetGoldOres(n % 3 == 0 ? goldPerBlock : 0);
      placed_.emplace_back(block);
    }
  if (hitInterval > 0.0f) engine::StartRoutine(*this, Hammer());
}

// Hits the blocks of the first column in turn, towards the camera's side, and every third time
// each structure of the scene.
engine::Routine DemoMiningField::Hammer() {
  std::vector<MiningStructure*> structures;
  // Stepping by a row's length stays in the first column while every cell has its block: 3 kinds
  // of 4 states give 0, 4, 8 and 0 again. The least divisor of 1 avoids a modulo by zero when
  // nothing was placed.
  for (std::size_t i = 0, round = 1;; i = (i + states.size()) % std::max<std::size_t>(placed_.size(), 1), ++round) {
    co_await engine::Seconds(hitInterval);
    if (round % 3 == 0) {
      structures.clear();
      GetObject().GetWorld()->FindObjectsOfType(structures);
      for (MiningStructure* s : structures) s->GetHit(1.0, s->GetTransform().Position(), {0.0f, 0.0f, -1.0f});
    }
    // The wait is at the top of the loop, so skipping a gone or inactive block costs one interval
    // and cannot spin.
    if (i >= placed_.size() || !placed_[i] || !placed_[i]->GetObject().ActiveInHierarchy()) continue;
    MiningBlock& block = *placed_[i];
    block.GetHit(1.0, block.GetTransform().Position() + glm::vec3(0.0f, 1.4f, -0.6f), {0.0f, 0.0f, -1.0f});
  }
}

ORVANE_REGISTER_COMPONENT(DemoMiningField);

}  // namespace Orvane
