/*
 * Tracks which mining blocks touch a trigger volume and picks the one lying most nearly along a
 * given direction. Trigger events add and remove entries, and the mined event takes out blocks
 * that broke. Refs can outlive their blocks, so the pick also clears entries that died or went
 * inactive.
 */
#include "game/mining/MiningSensor.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"

namespace Orvane {
namespace {
MiningBlock* BlockOf(engine::Collider& collider) { return collider.GetObject().GetComponent<MiningBlock>(); }
}  // namespace

void MiningSensor::Awake() {
  closeBlocks.reserve(32);  // a mining volume touches a handful of blocks: no growth while mining
  depletedBlocks.reserve(32);
  ListenForLife(MiningBlock::OnBlockMined, [this](MiningBlock& block) { BlockMined(block); });
}

void MiningSensor::OnTriggerEnter(engine::Collider& other) {
  MiningBlock* block = BlockOf(other);
  if (!block) return;
  // A block already listed keeps its place, since the pick breaks ties by order of entry.
  for (const auto& known : closeBlocks)
    if (known.Get() == block) return;
  closeBlocks.emplace_back(block);
}

void MiningSensor::OnTriggerExit(engine::Collider& other) {
  if (MiningBlock* block = BlockOf(other)) Remove(block);
}

void MiningSensor::BlockMined(MiningBlock& block) { Remove(&block); }

void MiningSensor::Remove(const MiningBlock* block) {
  std::erase_if(closeBlocks, [block](const engine::Ref<MiningBlock>& known) { return known.Get() == block; });
}

MiningBlock* MiningSensor::GetClosestBlock(const glm::vec3& position, const glm::vec3& forward) {
  if (closeBlocks.empty()) return nullptr;
  // With a unit forward no score falls below -1, so even a block straight behind can win.
  float best = -2.0f;
  MiningBlock* winner = nullptr;
  for (const auto& entry : closeBlocks) {
    MiningBlock* block = entry.Get();
    if (!block || !block->GetObject().ActiveInHierarchy()) {
      // Only set aside here: erasing inside the loop would invalidate its iterators.
      depletedBlocks.push_back(entry);
      continue;
    }
    glm::vec3 flat = block->GetTransform().Position() - position;
    flat.y = 0.0f;
    const float length = glm::length(flat);
    // A block straight above or below has no flat direction; it scores 0 instead of dividing by
    // zero.
    if (length > 0.0f) flat /= length;
    const float score = glm::dot(flat, forward);
    if (score >= best) best = score, winner = block;
  }
  for (auto it = depletedBlocks.rbegin(); it != depletedBlocks.rend(); ++it) {
    // A destroyed block reads as null; match the slot itself so such entries leave too.
    auto found = std::find_if(closeBlocks.begin(), closeBlocks.end(),
                              [&](const engine::Ref<MiningBlock>& known) { return known.Handle() == it->Handle(); });
    if (found != closeBlocks.end()) closeBlocks.erase(found);
  }
  depletedBlocks.clear();
  return winner;
}

ORVANE_REGISTER_COMPONENT(MiningSensor);

}  // namespace Orvane
