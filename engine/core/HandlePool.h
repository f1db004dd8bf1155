#pragma once
// Slots of T addressed by generation-checked handles, so a stale handle finds nothing. Handle is
// any struct of {index, generation}; generation 0 is never handed out, so a zeroed handle is null.
#include <optional>
#include <vector>

#include <cstdint>

namespace engine {

template <class T, class Handle>
class HandlePool {
 public:
  Handle Add(T value) {
    std::uint32_t index;
    if (!free_.empty()) {
      index = free_.back();
      free_.pop_back();
    } else {
      index = static_cast<std::uint32_t>(slots_.size());
      slots_.emplace_back();
    }
    Slot& slot = slots_[index];
    slot.value.emplace(std::move(value));
    return Handle{index, slot.generation};
  }

  T* Get(Handle h) {
    if (h.index >= slots_.size()) return nullptr;
    Slot& slot = slots_[h.index];
    return (slot.generation == h.generation && slot.value) ? &*slot.value : nullptr;
  }
  const T* Get(Handle h) const { return const_cast<HandlePool*>(this)->Get(h); }

  bool Remove(Handle h) {
    if (!Get(h)) return false;
    Slot& slot = slots_[h.index];
    slot.value.reset();
    if (++slot.generation == 0) slot.generation = 1;  // 0 stays reserved for null
    free_.push_back(h.index);
    return true;
  }

  std::size_t Size() const { return slots_.size() - free_.size(); }

 private:
  struct Slot {
    std::optional<T> value;
    std::uint32_t generation = 1;
  };
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> free_;
};

}  // namespace engine
