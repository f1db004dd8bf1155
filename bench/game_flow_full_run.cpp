// The autoplay bot's whole run through the content, headless, as the program runs it: a fresh
// save, seed 4, the game clock at 4 times (the bot plays the same at 1; the figures are in game
// seconds either way). Counters: the game time at which the train has carried the miner to the
// ComingSoonSign (the end of the last zone), the wall time the run took to get there, the zones
// reached and the frames of the run.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/Time.h"
#include "game/flow/ComingSoonSign.h"
#include "game/flow/Zone.h"
#include "game/train/Train.h"

namespace {

constexpr const char* kContent = ORVANE_SOURCE_DIR "/content";

void BM_BotFullRun(benchmark::State& state) {
  const std::string save =
      (std::filesystem::temp_directory_path() / fmt::format("orvane-bench-full-run-{}.db", ::getpid())).string();
  std::vector<std::string> args = {
      "orvane", "--headless", "--autoplay", "--seed", "4",  "--time-scale", "4",    "--seconds",   "3000", "--content",
      kContent, "--scene",    "Game",       "--save", save, "--log-level",  "none", "--analytics", "off"};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  double endGame = -1.0, endWall = -1.0, zones = 0.0;
  std::chrono::steady_clock::time_point started;
  // The sign is reached on foot too, while the last segments are paid; the end is the ride there.
  engine::ScopedConnection reached = Orvane::ComingSoonSign::OnReached.Add([&] {
    const Orvane::Train* train = Orvane::Train::Instance();
    const engine::Object* seat = train ? train->playerOnboardPosition.Get() : nullptr;
    if (endGame >= 0.0 || !seat || seat->ChildCount() == 0) return;
    endGame = engine::Time::time();
    endWall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  });
  engine::ScopedConnection entered = Orvane::Zone::OnZoneEnter.Add([&](Orvane::ZoneView&) { zones += 1.0; });
  std::fflush(stdout);
  const int saved = ::dup(STDOUT_FILENO);
  const int null = ::open("/dev/null", O_WRONLY);
  ::dup2(null, STDOUT_FILENO);
  for (auto _ : state) {
    std::filesystem::remove(save);
    endGame = endWall = -1.0;
    zones = 0.0;
    started = std::chrono::steady_clock::now();
    if (engine::RunApplication(static_cast<int>(argv.size()), argv.data(), false) != 0)  // the process goes on
      state.SkipWithError("the program failed");
  }
  std::fflush(stdout);
  ::dup2(saved, STDOUT_FILENO);
  ::close(null);
  ::close(saved);
  std::filesystem::remove(save);
  state.counters["end_game_s"] = endGame;
  state.counters["end_wall_s"] = endWall;
  state.counters["zone_entries"] = zones;
}
BENCHMARK(BM_BotFullRun)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
BENCHMARK_MAIN();
