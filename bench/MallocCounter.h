#pragma once
// Counts every heap allocation of a benchmark program: malloc, calloc, realloc and the aligned
// forms, so the physics library's allocations (through malloc, not operator new) count too.
//   gAllocations  every allocation of the process, operator new's included (it goes through malloc)
//   tAllocations  the calling thread's alone (a program whose worker threads allocate on their own)
//   gNews         the operator new calls among them (the game's containers, apart from C code)
// Include it from exactly one file of a benchmark program: it defines the allocation functions.
#include <atomic>
#include <cstddef>
#include <new>

namespace {
std::atomic<long> gAllocations{0};
thread_local long tAllocations = 0;
std::atomic<long> gNews{0};

inline void CountAllocation() {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  ++tAllocations;
}
}  // namespace

#ifndef __SANITIZE_ADDRESS__  // the sanitizer owns malloc in debug builds
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* p);
}

extern "C" {
void* malloc(std::size_t size) {
  CountAllocation();
  return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) {
  CountAllocation();
  return __libc_calloc(count, size);
}
void* realloc(void* p, std::size_t size) {
  CountAllocation();
  return __libc_realloc(p, size);
}
void* memalign(std::size_t alignment, std::size_t size) {
  CountAllocation();
  return __libc_memalign(alignment, size);
}
void* aligned_alloc(std::size_t alignment, std::size_t size) { return memalign(alignment, size); }
int posix_memalign(void** out, std::size_t alignment, std::size_t size) {
  *out = memalign(alignment, size);
  return *out ? 0 : 12;  // ENOMEM
}
void free(void* p) { __libc_free(p); }
}

// operator new and delete replaced as a set, so each pair stays malloc and free.
void* operator new(std::size_t size) {
  gNews.fetch_add(1, std::memory_order_relaxed);
  if (void* p = malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { free(p); }
void operator delete(void* p, std::size_t) noexcept { free(p); }
void operator delete[](void* p) noexcept { free(p); }
void operator delete[](void* p, std::size_t) noexcept { free(p); }
#endif
