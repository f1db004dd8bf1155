#pragma once
// Counts every heap allocation of a benchmark program: malloc, calloc, realloc and the aligned
// forms, so the physics library's allocations (through malloc, not operator new) count too, and
// operator new's (it allocates through malloc).
//   gAllocations  every allocation of the process (gNews, tAllocations: see the two choices)
// Two choices, made by defining a name before the include:
//   ORVANE_COUNT_THIS_THREAD  count in tAllocations, the calling thread's alone, and not in
//                             gAllocations: for a program whose other threads allocate all the
//                             while (the analytics writer), where one shared counter would make
//                             the threads fight over its cache line and slow what is measured
//   ORVANE_COUNT_NEW          count operator new's calls in gNews too, to tell the containers of
//                             C++ code apart from C code's mallocs
// Include it from exactly one file of a benchmark program: it defines the allocation functions.
#include <atomic>
#include <cstddef>
#include <new>

namespace {
[[maybe_unused]] std::atomic<long> gAllocations{0};
[[maybe_unused]] thread_local long tAllocations = 0;
[[maybe_unused]] std::atomic<long> gNews{0};

inline void CountAllocation() {
#ifdef ORVANE_COUNT_THIS_THREAD
  ++tAllocations;
#else
  gAllocations.fetch_add(1, std::memory_order_relaxed);
#endif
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

#ifdef ORVANE_COUNT_NEW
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
#endif
