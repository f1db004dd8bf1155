/*
 * Keeps each started coroutine in a numbered slot and resumes it when its wait is over. Start runs
 * the first step at once; an await then files the slot and its generation in the waiting list or a
 * timer heap, and Routines passes due entries to Resume. Nested routines share the outermost
 * routine's slot, whose current handle is the frame to resume next. Stopping a routine leaves its
 * queue entries behind, and the changed generation makes them harmless.
 */
#include "engine/routine/RoutineScheduler.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace engine {

// ---- awaiters ----

coro::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
  // A nested routine jumps straight back into its parent, made current first so that the parent's
  // next wait resumes the parent and not this finished frame. An outermost routine yields to the
  // no-op handle instead, which returns control to Resume, where root.done() leads to Finish.
  promise_type& p = h.promise();
  if (p.parent) {
    p.scheduler->SetCurrent(p.task, p.parent);
    return p.parent;
  }
  return coro::noop_coroutine();
}

coro::coroutine_handle<> Routine::await_suspend(Handle awaiting) noexcept {
  // The child borrows the parent's slot, so a wait inside it suspends the whole chain. Its frame
  // stays owned by this Routine object, not by the slot.
  promise_type& child = handle_.promise();
  const promise_type& parent = awaiting.promise();
  child.parent = awaiting;
  child.scheduler = parent.scheduler;
  child.task = parent.task;
  parent.scheduler->SetCurrent(parent.task, handle_);
  return handle_;
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
  h.promise().scheduler->ScheduleNextFrame(h.promise().task);
}
void Seconds::await_suspend(Routine::Handle h) const noexcept {
  h.promise().scheduler->ScheduleGame(h.promise().task, seconds);
}
void RealSeconds::await_suspend(Routine::Handle h) const noexcept {
  h.promise().scheduler->ScheduleReal(h.promise().task, seconds);
}

// ---- scheduler ----

RoutineScheduler::RoutineScheduler(World& world) : world_(world), tasks_(1) {}

RoutineScheduler::~RoutineScheduler() {
  for (std::uint32_t i = 1; i < tasks_.size(); ++i)
    if (tasks_[i].alive) tasks_[i].root.destroy();
}

std::uint32_t RoutineScheduler::Allocate() {
  // Slot 0 is made by the constructor and not handed out: index 0 means a null id, and no running
  // task in active_.
  if (!free_.empty()) {
    const std::uint32_t i = free_.back();
    free_.pop_back();
    return i;
  }
  tasks_.push_back({});
  return static_cast<std::uint32_t>(tasks_.size() - 1);
}

RoutineId RoutineScheduler::Start(Behaviour& host, Routine routine) {
  if (!routine.Valid()) return {};
  if (!host.HasObject() || !host.GetObject().ActiveInHierarchy() || host.IsDestroyed()) {
    Log::Warning("[Routine] Cannot start a routine on '{}': its object is not active",
                 host.HasObject() ? host.GetObject().Name() : std::string("?"));
    return {};
  }
  const std::uint32_t index = Allocate();
  Task& t = tasks_[index];
  t.root = t.current = routine.Release();
  t.host = &host;
  t.alive = true;
  t.killRequested = false;
  auto& p = t.root.promise();
  p.scheduler = this;
  p.task = index;
  host.EngineState().routines++;
  ++running_;
  // The id is built before the first step runs, as a routine that ends within that step has its
  // slot reset and its generation raised.
  const RoutineId id{index, t.generation};
  Resume(index, t.generation);
  return id;
}

void RoutineScheduler::Resume(std::uint32_t task, std::uint32_t generation) {
  if (task >= tasks_.size()) return;
  Task& t = tasks_[task];
  if (!t.alive || t.generation != generation) return;
  // A routine may start another from inside its own step, so the outer task is put back
  // afterwards: task 1 starting task 2 takes active_ from 1 to 2 and back to 1.
  const std::uint32_t outer = active_;
  active_ = task;
  tasks_[task].current.resume();  // may grow tasks_: re-read it afterwards
  active_ = outer;
  Task& after = tasks_[task];
  if (after.killRequested)
    Kill(task);
  else if (after.root.done())
    Finish(task);
}

void RoutineScheduler::Finish(std::uint32_t task) {
  Task& t = tasks_[task];
  t.root.destroy();
  if (t.host && t.host->EngineState().routines > 0) t.host->EngineState().routines--;
  // The generation outlives the reset, so old ids and queue entries stop matching: id {3, 1} is
  // dead once slot 3 moves on to generation 2.
  const std::uint32_t next = t.generation + 1;
  t = Task{};
  t.generation = next;
  free_.push_back(task);
  --running_;
}

void RoutineScheduler::Kill(std::uint32_t task) {
  Task& t = tasks_[task];
  if (!t.alive) return;
  if (active_ == task) {  // destroying a frame that is running would pull the floor from under it
    t.killRequested = true;
    return;
  }
  Finish(task);
}

void RoutineScheduler::Stop(RoutineId id) {
  if (IsRunning(id)) Kill(id.index);
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
  // A routine that has asked for its own end counts as stopped already, though its frame lives
  // until the step returns.
  return id.index > 0 && id.index < tasks_.size() && tasks_[id.index].alive &&
         tasks_[id.index].generation == id.generation && !tasks_[id.index].killRequested;
}

void RoutineScheduler::StopAll(Behaviour& host) {
  if (host.EngineState().routines == 0) return;
  for (std::uint32_t i = 1; i < tasks_.size(); ++i)
    if (tasks_[i].alive && tasks_[i].host == &host) Kill(i);
}

void RoutineScheduler::OnBehaviourStopped(Behaviour& b) { StopAll(b); }

void RoutineScheduler::ScheduleNextFrame(std::uint32_t task) {
  waiting_.push_back({task, tasks_[task].generation, world_.Clock().frameCount});
}

void RoutineScheduler::ScheduleGame(std::uint32_t task, double seconds) {
  if (seconds <= 0.0) return ScheduleNextFrame(task);
  gameTimers_.push({world_.Clock().time + seconds, timerOrder_++, task, tasks_[task].generation});
}

void RoutineScheduler::ScheduleReal(std::uint32_t task, double seconds) {
  if (seconds <= 0.0) return ScheduleNextFrame(task);
  realTimers_.push({world_.Clock().realtimeSinceStartup + seconds, timerOrder_++, task, tasks_[task].generation});
}

void RoutineScheduler::DrainTimers(TimerHeap& heap, double now) {
  while (!heap.empty() && heap.top().due <= now + 1e-9) {
    // The timer is copied and popped before resuming, as the step may push a new timer onto this
    // same heap.
    const Timer t = heap.top();
    heap.pop();
    Resume(t.task, t.generation);
  }
}

void RoutineScheduler::Routines() {
  // Only routines that began waiting in an earlier frame resume now; one that started this frame
  // and awaited the next frame waits for it.
  const long frame = world_.Clock().frameCount;
  // Due entries move to a second list because resumed routines append to waiting_. In frame 8, an
  // entry from frame 7 is resumed, while one from frame 8 shifts to the front and stays.
  resuming_.clear();
  std::size_t keep = 0;
  for (const Waiting& w : waiting_) {
    if (w.frame < frame)
      resuming_.push_back(w);
    else
      waiting_[keep++] = w;
  }
  waiting_.resize(keep);
  for (const Waiting& w : resuming_) Resume(w.task, w.generation);
  DrainTimers(gameTimers_, world_.Clock().time);
  DrainTimers(realTimers_, world_.Clock().realtimeSinceStartup);
}

RoutineId StartRoutine(Behaviour& host, Routine routine) {
  return World::Current().GetSubsystem<RoutineScheduler>().Start(host, std::move(routine));
}
void StopRoutine(RoutineId id) { World::Current().GetSubsystem<RoutineScheduler>().Stop(id); }
void StopAllRoutines(Behaviour& host) { World::Current().GetSubsystem<RoutineScheduler>().StopAll(host); }

}  // namespace engine
