// The developer frame-rate panel over long runs: the cost of one frame's FPSDisplay::Update (the
// four-times-a-second current rate and the once-a-second average and lows included) and what the
// run-long history costs in heap as the run grows. Every malloc, calloc and realloc is counted
// (operator new goes through malloc), and the heap in use is read from the allocator.
//
// Frames are 1/60 s with a little jitter and a slow frame (50 ms) one time in a hundred, fed
// through the world's clock, so the panel sees what a real run shows it.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "engine/app/EngineWorld.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/utils/FPSDisplay.h"

#include "MallocCounter.h"

namespace {

using KobResources::KobUtils::FPSDisplay;

long HeapInUse() {
  const struct mallinfo2 m = mallinfo2();
  return static_cast<long>(m.uordblks + m.hblkhd);  // small chunks and mmapped blocks
}

struct Panel {
  engine::EngineWorld world;
  FPSDisplay* display = nullptr;
  std::uint32_t state = 12345;

  Panel() {
    engine::Object* panel = world.CreateObject("FpsPanel");
    const auto label = [&](const char* name) {
      auto* text = world.CreateObject(name, panel)->AddComponent<engine::Text>();
      text->SetText("--");
      return text;
    };
    display = panel->AddComponent<FPSDisplay>();
    display->fpsValue = label("Fps"), display->averageValue = label("Average");
    display->tenPercentValue = label("TenPercent"), display->onePercentValue = label("OnePercent");
    display->initializationIgnoreTime = 0.0f;
  }
  float NextFrameTime() {
    state = state * 1664525u + 1013904223u;
    if (state % 100 == 0) return 0.05f;
    return 1.0f / 60.0f + 0.002f * (static_cast<float>(state >> 8) / static_cast<float>(1u << 24) - 0.5f);
  }
  void Frame() {
    engine::TimeState& clock = world.Clock();
    const float dt = NextFrameTime();
    clock.unscaledDeltaTime = clock.deltaTime = dt;
    clock.realtimeSinceStartup += dt;
    clock.unscaledTime += dt;
    clock.time += dt;
    display->Update();
  }
  void Run(long frames) {
    for (long i = 0; i < frames; ++i) Frame();
  }
};

// One frame of the panel, refreshes included (a lows refresh about every 60th frame), after a
// warm-up of an hour of frames: the steady cost per frame well into a run.
void BM_FpsDisplayFrame(benchmark::State& state) {
  Panel panel;
  panel.Run(60L * 3600);
  const long allocations = gAllocations.load(std::memory_order_relaxed);
  const long heap = HeapInUse();
  long frames = 0;
  for (auto _ : state) {
    panel.Frame();
    ++frames;
  }
  state.counters["mallocs/frame"] =
      static_cast<double>(gAllocations.load(std::memory_order_relaxed) - allocations) / static_cast<double>(frames);
  state.counters["heap_growth_B"] = static_cast<double>(HeapInUse() - heap);
}
BENCHMARK(BM_FpsDisplayFrame);

// Whole runs of 1 minute, 1 hour and about 4.6 hours of 60 fps frames: the time per frame and the heap the
// panel holds at the end of the run. Bounded history: both stay flat as the run grows.
void BM_FpsDisplayRun(benchmark::State& state) {
  const long frames = state.range(0);
  long allocations = 0, heap = 0;
  double seconds = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    auto panel = std::make_unique<Panel>();
    const long allocationsBefore = gAllocations.load(std::memory_order_relaxed);
    const long heapBefore = HeapInUse();
    const auto start = std::chrono::steady_clock::now();
    state.ResumeTiming();
    panel->Run(frames);
    state.PauseTiming();
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    allocations = gAllocations.load(std::memory_order_relaxed) - allocationsBefore;
    heap = HeapInUse() - heapBefore;
    panel.reset();
    state.ResumeTiming();
  }
  state.counters["frames"] = static_cast<double>(frames);
  state.counters["ns/frame"] = seconds * 1e9 / (static_cast<double>(frames) * static_cast<double>(state.iterations()));
  state.counters["mallocs"] = static_cast<double>(allocations);
  state.counters["heap_growth_B"] = static_cast<double>(heap);
}
BENCHMARK(BM_FpsDisplayRun)->Arg(3600)->Arg(216000)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
