/*
 * Slots are reused through a free list, and a generation number per slot tells handles to an
 * earlier target from the current one.
 */
#include "engine/core/Ref.h"

namespace engine {

RefHandle RefTable::Acquire(Trackable* target) {
  std::uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.push_back({});
  }
  slots_[index].target = target;
  return {index, slots_[index].generation};
}

void RefTable::Invalidate(RefHandle handle) {
  if (handle.index == 0 || handle.index >= slots_.size()) return;
  Slot& s = slots_[handle.index];
  if (s.generation != handle.generation) return;
  s.target = nullptr;
  // Handles given out before this stop matching. The slot is not put on the free list until
  // Release.
  ++s.generation;
}

void RefTable::Release(RefHandle handle) {
  if (handle.index == 0 || handle.index >= slots_.size()) return;
  Slot& s = slots_[handle.index];
  // Invalidate may already have moved the generation on; either way the slot becomes free once.
  if (s.generation == handle.generation) ++s.generation;
  else if (s.generation != handle.generation + 1) return;
  s.target = nullptr;
  free_.push_back(handle.index);
}

}  // namespace engine
