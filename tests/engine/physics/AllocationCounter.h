#pragma once
// Counts calls of the global operator new while an instance is alive (this test program
// replaces operator new). Bullet allocates through its own aligned allocator, so what is counted
// here is the engine's own container traffic.
#include <cstddef>

namespace physics_test {

class AllocationCounter {
 public:
  AllocationCounter();
  ~AllocationCounter();
  AllocationCounter(const AllocationCounter&) = delete;
  AllocationCounter& operator=(const AllocationCounter&) = delete;

  std::size_t Count() const;
};

}  // namespace physics_test
