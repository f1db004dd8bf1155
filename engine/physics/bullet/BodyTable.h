#pragma once
// Slots of bodies addressed by generational ids. Freed slots are reused; their generation moves
// on so old ids go stale instead of naming the newcomer.
#include <vector>

#include "engine/physics/BodyId.h"
#include "engine/physics/bullet/BodySlot.h"

namespace engine {

class BodyTable {
 public:
  // A fresh slot marked alive; the caller fills it.
  BodyId Allocate();
  void Free(BodyId id);

  BodySlot* Find(BodyId id);
  const BodySlot* Find(BodyId id) const;
  // The id of the slot a Bullet object belongs to (its first user index).
  BodyId IdOf(const btCollisionObject& object) const;
  const BodySlot& SlotOf(const btCollisionObject& object) const { return slots_[object.getUserIndex()]; }

  std::size_t Count() const { return slots_.size() - free_.size(); }
  std::vector<BodySlot>& Slots() { return slots_; }

 private:
  std::vector<BodySlot> slots_;
  std::vector<std::uint32_t> free_;
};

}  // namespace engine
