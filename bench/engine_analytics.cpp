// What analytics cost the main thread: recording one event, and the frames around a burst of
// 10,000 events while the writer thread commits them to a queue file in /tmp and delivers them
// as JSON lines. Every malloc, calloc and realloc of the main thread is counted (operator new goes
// through malloc); the writer thread's are its own.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#define ORVANE_COUNT_THIS_THREAD
#include "MallocCounter.h"
#include "engine/analytics/AnalyticsService.h"
#include "engine/analytics/JsonLinesSink.h"
#include "engine/app/EngineWorld.h"
#include "engine/core/Log.h"
#include "engine/store/StoreService.h"

namespace {

using Clock = std::chrono::steady_clock;

// A world whose analytics queue and lines live in /tmp, removed when the benchmark ends.
// With inMemory the queue lives in memory and the lines go to /dev/null: for runs of millions of
// events, whose recording cost does not depend on the disk.
class TempAnalytics {
 public:
  explicit TempAnalytics(bool inMemory = false) : base_("/tmp/orvane-bench-analytics-" + std::to_string(getpid())) {
    engine::Log::SetStderrLevel(engine::LogLevel::Warning);
    std::string error;
    const std::string queue = inMemory ? ":memory:" : base_ + ".db";
    const std::string lines = inMemory ? "/dev/null" : base_ + ".jsonl";
    if (!Service().Open(queue, std::make_unique<engine::JsonLinesSink>(lines), error)) engine::Log::Error("{}", error);
    world_.Step();
  }
  ~TempAnalytics() {
    Service().Flush();
    for (const char* suffix : {".db", ".db-wal", ".db-shm", ".jsonl"}) std::filesystem::remove(base_ + suffix);
  }
  engine::AnalyticsService& Service() { return world_.GetSubsystem<engine::AnalyticsService>(); }
  engine::World& World() { return world_; }

 private:
  std::string base_;
  engine::EngineWorld world_;
};

// One progression event with a name of the usual length (longer than a short-string buffer).
void BM_RecordEvent(benchmark::State& state) {
  TempAnalytics analytics(true);
  auto& service = analytics.Service();
  int inFrame = 0;
  long allocations = 0;
  for (auto _ : state) {
    const long before = tAllocations;
    service.Progression(engine::ProgressionStatus::Start, "Playtime Reached : 60.01592");
    allocations += tAllocations - before;
    if (++inFrame == 1000) {  // a frame end now and then, so the list does not grow without bound
      state.PauseTiming();
      analytics.World().Step();
      inFrame = 0;
      state.ResumeTiming();
    }
  }
  state.counters["mallocs_per_event"] = benchmark::Counter(static_cast<double>(allocations) / state.iterations());
}
BENCHMARK(BM_RecordEvent);

// 10,000 events recorded in one frame, then frames until the writer has them all on disk and
// delivered: the recording itself, and the longest frame that follows (the hand-over frame
// included). The frame interval is 0 so the hand-over comes at the first frame end.
void BM_BurstOf10000(benchmark::State& state) {
  TempAnalytics analytics;
  auto& service = analytics.Service();
  service.SetCommitInterval(0.0);
  double longestFrame = 0.0, recordTime = 0.0;
  for (auto _ : state) {
    const auto start = Clock::now();
    for (int i = 0; i < 10'000; ++i) service.Design("UpgradedHammerPower : " + std::to_string(i % 10));
    recordTime = std::max(recordTime, std::chrono::duration<double>(Clock::now() - start).count());
    for (int frame = 0; frame < 30; ++frame) {
      const auto frameStart = Clock::now();
      analytics.World().Step();
      longestFrame = std::max(longestFrame, std::chrono::duration<double>(Clock::now() - frameStart).count());
    }
    state.PauseTiming();
    service.Flush();  // the writer's work, off the main thread, is not a frame's
    state.ResumeTiming();
  }
  state.counters["record_burst_ms"] = recordTime * 1e3;
  state.counters["longest_frame_ms"] = longestFrame * 1e3;
}
BENCHMARK(BM_BurstOf10000)->Unit(benchmark::kMillisecond)->Iterations(20);

// What the writer thread spends on one burst: commit, delivery and removal (never a frame's time).
void BM_WriterCommitsAndDelivers10000(benchmark::State& state) {
  TempAnalytics analytics;
  auto& service = analytics.Service();
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < 10'000; ++i) service.Design("UpgradedHammerPower : " + std::to_string(i % 10));
    state.ResumeTiming();
    service.Flush();
  }
}
BENCHMARK(BM_WriterCommitsAndDelivers10000)->Unit(benchmark::kMillisecond)->Iterations(10);

// The one frame that waits on the disk: a once-only event is committed with its marker before the
// frame ends (the save may commit the marker right after). A few such frames per installation.
void BM_FrameWithAOnceOnlyEvent(benchmark::State& state) {
  TempAnalytics analytics;
  auto& service = analytics.Service();
  auto& store = analytics.World().GetSubsystem<engine::StoreService>().Store();
  int n = 0;
  for (auto _ : state) {
    const std::string marker = "UniqueKey-ZoneReached-" + std::to_string(n++);
    store.SetInt(marker, 1);
    service.RecordMarked(marker, engine::AnalyticsEvent::Progression(engine::ProgressionStatus::Start, marker));
    analytics.World().Step();
  }
}
BENCHMARK(BM_FrameWithAOnceOnlyEvent)->Unit(benchmark::kMicrosecond)->Iterations(200);

}  // namespace

BENCHMARK_MAIN();
