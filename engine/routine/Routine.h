#pragma once
// Frame-stepped routines as C++20 coroutines. A Routine is started on a host behaviour
// (StartRoutine) and resumed by the world's routine phase; inside, it awaits
//   co_await NextFrame();          the next frame
//   co_await Seconds(t);           t seconds of game time
//   co_await RealSeconds(t);       t seconds of real time (ignores the time scale)
//   co_await SomeOtherRoutine();   a nested routine, started at once; resumed when it ends
// A routine ends silently (its frame destroyed, nothing after the await runs) when its host is
// destroyed or its object switched off.
#include <cstdint>
#include <exception>
#include <utility>

#include "engine/routine/Coroutine.h"

namespace engine {

class RoutineScheduler;

class Routine {
 public:
  struct promise_type;
  using Handle = coro::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    coro::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() noexcept {}
  };

  struct promise_type {
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }

    Handle parent;  // the routine awaiting this one, if nested
    RoutineScheduler* scheduler = nullptr;
    std::uint32_t task = 0;  // the scheduler's slot for the outermost routine
  };

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  bool Valid() const { return static_cast<bool>(handle_); }
  bool Done() const { return !handle_ || handle_.done(); }
  Handle Release() { return std::exchange(handle_, {}); }

  // Awaiting a routine nests it: it runs at once, inside the awaiting routine's step.
  bool await_ready() const noexcept { return Done(); }
  coro::coroutine_handle<> await_suspend(Handle awaiting) noexcept;
  void await_resume() const noexcept {}

 private:
  Handle handle_;
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// Waits on the game clock; zero or less waits one frame.
struct Seconds {
  explicit Seconds(double s) : seconds(s) {}
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// Waits on the real-time clock, which the time scale does not touch.
struct RealSeconds {
  explicit RealSeconds(double s) : seconds(s) {}
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

}  // namespace engine
