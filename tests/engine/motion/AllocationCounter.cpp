/*
 * Replaces the global allocation operators so that each request through them bumps one counter,
 * which a test can read to see whether a piece of code allocated.
 */
#include "AllocationCounter.h"

#include <cstdlib>
#include <new>

// Every plain form of new and delete is replaced together, so each pair stays malloc/free.
namespace {
long gAllocations = 0;
// malloc(0) may return null, which operator new would take for a failure, so a request for zero
// bytes asks for one.
void* Allocate(std::size_t size) {
  ++gAllocations;
  return std::malloc(size ? size : 1);
}
}  // namespace

namespace test {
// A running total that is never reset, so callers compare two readings.
long AllocationCount() { return gAllocations; }
}  // namespace test

void* operator new(std::size_t size) {
  if (void* p = Allocate(size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  if (void* p = Allocate(size)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
