/*
 * Hands out body ids and resolves them back to slots. An id holds the slot index plus one, so
 * index 0 names no body, and a generation that Find compares with the slot's.
 */
#include "engine/physics/bullet/BodyTable.h"

namespace engine {

BodyId BodyTable::Allocate() {
  std::uint32_t slot;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(slots_.size());
    // Growth can move the slots, so pointers from Find must not be kept across Allocate.
    slots_.emplace_back();
  }
  slots_[slot].alive = true;
  slots_[slot].enabled = true;
  return {slot + 1, slots_[slot].generation};
}

void BodyTable::Free(BodyId id) {
  BodySlot* s = Find(id);
  if (s == nullptr) return;
  // Carried over the reset: freeing {3, 5} leaves slot 2 at generation 6, so {3, 5} no longer
  // resolves.
  const std::uint32_t generation = s->generation + 1;
  *s = BodySlot{};
  s->generation = generation;
  free_.push_back(id.index - 1);
}

BodySlot* BodyTable::Find(BodyId id) { return const_cast<BodySlot*>(static_cast<const BodyTable*>(this)->Find(id)); }

const BodySlot* BodyTable::Find(BodyId id) const {
  if (id.index == 0 || id.index > slots_.size()) return nullptr;
  const BodySlot& s = slots_[id.index - 1];
  return (s.alive && s.generation == id.generation) ? &s : nullptr;
}

BodyId BodyTable::IdOf(const btCollisionObject& object) const {
  const auto slot = static_cast<std::uint32_t>(object.getUserIndex());
  return {slot + 1, slots_[slot].generation};
}

}  // namespace engine
