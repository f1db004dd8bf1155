#pragma once
// The coroutine library types under one name. A standard library that predates C++20's
// <coroutine> (libc++ 13, the web build's) has the same types in <experimental/coroutine>, which
// clang 14 accepts for C++20 coroutines as well.
#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
}  // namespace engine::coro
#else
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
}  // namespace engine::coro
#endif
