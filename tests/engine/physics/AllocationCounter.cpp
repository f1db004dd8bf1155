/*
 * Replaces the global allocation functions with versions built on malloc and free, and counts
 * allocations while a flag is set. The flag and the count are shared by the whole program, so
 * counters must not overlap in time.
 */
#include "AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<bool> g_counting{false};
std::atomic<std::size_t> g_count{0};

void* Allocate(std::size_t size) {
  if (g_counting.load(std::memory_order_relaxed)) g_count.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which would look like a failure, so one byte is requested instead.
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace physics_test {

AllocationCounter::AllocationCounter() {
  g_count = 0;
  g_counting = true;
}

AllocationCounter::~AllocationCounter() { g_counting = false; }

std::size_t AllocationCounter::Count() const { return g_count.load(); }

}  // namespace physics_test
