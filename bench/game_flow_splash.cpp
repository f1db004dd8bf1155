// From the first splash frame to the first playable frame of the game scene, headless, with the
// shipped content: the whole time (mostly the logos), and the frames of the background load,
// each of which holds up the splash by its own length (the load is spread so no frame carries
// both the build and the wake-up of the game scene).
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/EngineWorld.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/ContentLibrary.h"
#include "engine/store/StoreService.h"
#include "game/flow/SplashScreenController.h"

namespace {

using Clock = std::chrono::steady_clock;

struct SplashRun {
  double totalMs = 0, gameSeconds = 0, longestLogoFrameMs = 0;
  // The frame whose end builds the game scene, the one whose end wakes it, the first it plays.
  double buildFrameMs = 0, wakeFrameMs = 0, firstGameFrameMs = 0;
  long frames = 0;
};

SplashRun RunSplash() {
  engine::Log::SetStderrLevel(engine::LogLevel::Warning);
  const std::string save =
      (std::filesystem::temp_directory_path() / fmt::format("orvane-bench-splash-{}.db", ::getpid())).string();
  std::filesystem::remove(save);
  engine::ContentLibrary library(engine::DefaultContentDir());
  engine::EngineWorld world;
  std::string error;
  if (!world.GetSubsystem<engine::StoreService>().Open(save, error)) throw std::runtime_error(error);
  std::vector<std::string> errors;
  std::vector<engine::BuildEntry> build;
  library.LoadProject(errors);
  library.LoadBuildList(build, errors);
  world.Scenes().SetBuildList(build);
  world.Scenes().SetBuilder(
      [&](const engine::BuildEntry& e, auto& roots, auto& errs) { return library.BuildScene(e, roots, errs); });
  if (!world.Scenes().LoadScene("Splash")) throw std::runtime_error("the splash does not load");
  bool loading = false;
  engine::ScopedConnection logosDone = Kobblet::SplashScreenController::OnAllLogosShowed.Add([&] { loading = true; });
  SplashRun run;
  std::vector<double> loadFrames;  // from the frame that starts the load to the first game frame
  const auto start = Clock::now();
  bool inGame = false;
  while (!inGame) {
    inGame = world.Scenes().ActiveSceneName() == "Game";
    const bool logoFrame = !loading;
    const auto before = Clock::now();
    world.Step();
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - before).count();
    if (logoFrame && !loading) run.longestLogoFrameMs = std::max(run.longestLogoFrameMs, ms);
    if (loading) loadFrames.push_back(ms);
    ++run.frames;
  }
  if (loadFrames.size() != 3) throw std::runtime_error(fmt::format("the load took {} frames", loadFrames.size()));
  run.buildFrameMs = loadFrames[0];
  run.wakeFrameMs = loadFrames[1];
  run.firstGameFrameMs = loadFrames[2];
  run.totalMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  run.gameSeconds = world.Clock().time;
  std::filesystem::remove(save);
  std::filesystem::remove(save + "-wal");
  std::filesystem::remove(save + "-shm");
  return run;
}

void BM_SplashToFirstPlayableFrame(benchmark::State& state) {
  SplashRun worst;
  for (auto _ : state) {
    const SplashRun run = RunSplash();
    state.SetIterationTime(run.totalMs / 1000.0);
    worst.buildFrameMs = std::max(worst.buildFrameMs, run.buildFrameMs);
    worst.wakeFrameMs = std::max(worst.wakeFrameMs, run.wakeFrameMs);
    worst.firstGameFrameMs = std::max(worst.firstGameFrameMs, run.firstGameFrameMs);
    worst.longestLogoFrameMs = std::max(worst.longestLogoFrameMs, run.longestLogoFrameMs);
    worst.frames = run.frames;
    worst.gameSeconds = run.gameSeconds;
  }
  state.counters["frames"] = static_cast<double>(worst.frames);
  state.counters["game_s"] = worst.gameSeconds;
  state.counters["build_frame_ms"] = worst.buildFrameMs;
  state.counters["wake_frame_ms"] = worst.wakeFrameMs;
  state.counters["first_game_frame_ms"] = worst.firstGameFrameMs;
  state.counters["logo_frame_ms"] = worst.longestLogoFrameMs;
}
BENCHMARK(BM_SplashToFirstPlayableFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
