#pragma once
// Counts the test program's calls of the global operator new while an AllocationCounter is alive,
// for checks that a warm path allocates nothing. Include it from exactly one file of a test
// program: it replaces operator new and delete (every plain form together, so each pair stays
// malloc and free). C code allocating through malloc (Bullet's aligned allocator) is not counted.
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace test_support {
namespace detail {
inline std::atomic<bool> counting{false};
inline std::atomic<std::size_t> count{0};

inline void* Allocate(std::size_t size) noexcept {
  if (counting.load(std::memory_order_relaxed)) count.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size ? size : 1);
}
}  // namespace detail

class AllocationCounter {
 public:
  AllocationCounter() {
    detail::count = 0;
    detail::counting = true;
  }
  ~AllocationCounter() { detail::counting = false; }
  AllocationCounter(const AllocationCounter&) = delete;
  AllocationCounter& operator=(const AllocationCounter&) = delete;

  std::size_t Count() const { return detail::count.load(); }
};

}  // namespace test_support

void* operator new(std::size_t size) {
  if (void* p = test_support::detail::Allocate(size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  if (void* p = test_support::detail::Allocate(size)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return test_support::detail::Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return test_support::detail::Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
