// Routine resumes and the cost of sleeping routines.
#include <benchmark/benchmark.h>

#include "engine/app/EngineWorld.h"
#include "engine/core/World.h"
#include "engine/routine/RoutineScheduler.h"

namespace {

struct Host : engine::Behaviour {
  ORVANE_COMPONENT(Host)
};

// The loop has no exit, so each resume costs one increment and one new wait, and the counter must
// outlive the last resume.
engine::Routine EveryFrame(long* counter) {
  for (;;) {
    ++*counter;
    co_await engine::NextFrame();
  }
}

engine::Routine Sleep(double seconds) { co_await engine::Seconds(seconds); }

void BM_Resume10kNextFrameStepped(benchmark::State& state) {
  engine::EngineWorld world;
  world.Scenes().CreateScene("Bench");
  auto* host = world.CreateObject("h")->AddComponent<Host>();
  auto& scheduler = world.GetSubsystem<engine::RoutineScheduler>();
  long counter = 0;
  for (int i = 0; i < 10000; ++i) scheduler.Start(*host, EveryFrame(&counter));
  for (auto _ : state) {
    // The frame count is raised by hand because the loop calls the scheduler directly instead of
    // stepping the world, which keeps the other frame phases out of the timing.
    world.Clock().frameCount++;
    scheduler.Routines();
  }
  // One pass counts as 10,000 items, one per routine started above, so the reported rate reads as
  // resumes per second.
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_Resume10kNextFrameStepped);

void BM_Frame100kSleepingNoneDue(benchmark::State& state) {
  engine::EngineWorld world;
  world.Scenes().CreateScene("Bench");
  auto* host = world.CreateObject("h")->AddComponent<Host>();
  auto& scheduler = world.GetSubsystem<engine::RoutineScheduler>();
  // The loop below raises only the frame count, never the clock's time, so these waits stay
  // pending.
  for (int i = 0; i < 100000; ++i) scheduler.Start(*host, Sleep(60.0));
  for (auto _ : state) {
    world.Clock().frameCount++;
    scheduler.Routines();
  }
}
BENCHMARK(BM_Frame100kSleepingNoneDue);

}  // namespace

BENCHMARK_MAIN();
