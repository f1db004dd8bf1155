#pragma once
// Hosts and resumes routines once per frame (the world's routine phase). Routines waiting for
// the next frame sit in a list; sleeping ones sit in two timer heaps (game and real clock), so a
// frame in which none is due costs a comparison, not a walk over every routine.
#include <cstdint>
#include <queue>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Subsystem.h"
#include "engine/routine/Routine.h"

namespace engine {

class World;

struct RoutineId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;
  explicit operator bool() const { return index != 0; }
};

class RoutineScheduler final : public Subsystem {
 public:
  explicit RoutineScheduler(World& world);
  ~RoutineScheduler() override;

  // Runs the routine's first step now; returns a null id if the host is not active and enabled.
  RoutineId Start(Behaviour& host, Routine routine);
  void Stop(RoutineId id);
  void StopAll(Behaviour& host);
  bool IsRunning(RoutineId id) const;
  std::size_t RunningCount() const { return running_; }

  // Awaiter support.
  void ScheduleNextFrame(std::uint32_t task);
  void ScheduleGame(std::uint32_t task, double seconds);
  void ScheduleReal(std::uint32_t task, double seconds);
  void SetCurrent(std::uint32_t task, Routine::Handle h) { tasks_[task].current = h; }

  void Routines() override;
  void OnBehaviourStopped(Behaviour& b) override;

 private:
  struct Task {
    Routine::Handle root, current;
    Behaviour* host = nullptr;
    std::uint32_t generation = 1;
    bool alive = false;
    bool killRequested = false;
  };
  struct Waiting {
    std::uint32_t task, generation;
    long frame;
  };
  struct Timer {
    double due;
    std::uint64_t order;  // keeps equal due times in the order they were scheduled
    std::uint32_t task, generation;
    bool operator>(const Timer& o) const { return due != o.due ? due > o.due : order > o.order; }
  };
  using TimerHeap = std::priority_queue<Timer, std::vector<Timer>, std::greater<Timer>>;

  std::uint32_t Allocate();
  void Resume(std::uint32_t task, std::uint32_t generation);
  void Finish(std::uint32_t task);
  void Kill(std::uint32_t task);
  void DrainTimers(TimerHeap& heap, double now);

  World& world_;
  std::vector<Task> tasks_;
  std::vector<std::uint32_t> free_;
  std::vector<Waiting> waiting_, resuming_;
  TimerHeap gameTimers_, realTimers_;
  std::uint64_t timerOrder_ = 0;
  std::size_t running_ = 0;
  std::uint32_t active_ = 0;  // the task being resumed right now, 0 if none
};

// Starts a routine on a host behaviour (the world's scheduler).
RoutineId StartRoutine(Behaviour& host, Routine routine);
void StopRoutine(RoutineId id);
void StopAllRoutines(Behaviour& host);

}  // namespace engine
