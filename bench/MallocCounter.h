#pragma once
// Counts every malloc, calloc and realloc of the program in `gAllocations`, for benchmarks whose
// figures include allocations (the physics library allocates through malloc, not operator new).
// Include it from exactly one file of a benchmark program: it defines the C allocation functions.
#include <atomic>
#include <cstddef>

namespace {
std::atomic<long> gAllocations{0};
}  // namespace

#ifndef __SANITIZE_ADDRESS__  // the sanitizer owns malloc in debug builds
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
}

extern "C" {
void* malloc(std::size_t size) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_calloc(count, size);
}
void* realloc(void* p, std::size_t size) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_realloc(p, size);
}
}
#endif
