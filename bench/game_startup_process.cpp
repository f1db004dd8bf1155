// Start-up of a fresh process, as a player or a script starts the game: `orvane --headless
// --frames 1 --save :memory:` in the game scene and in the splash (the default first scene), each
// run beside one of the floor program (bench_startup_floor: the same shared libraries and SDL's
// start, nothing else), turn about, so both see the same machine. Every run is timed on the wall
// clock from spawn to exit. Counters: the minimum and the median of the runs, the floor's, and the
// median of each run's time above the floor's run beside it.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The programs sit beside this one in the build folder.
std::string Beside(const char* program) {
  return (fs::read_symlink("/proc/self/exe").parent_path() / program).string();
}

// Wall milliseconds from spawn to exit; the output goes nowhere. Aborts when the program fails.
double RunMs(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  int status = -1;
  if (posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ) != 0 || waitpid(pid, &status, 0) != pid ||
      !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    std::abort();
  const auto end = std::chrono::steady_clock::now();
  posix_spawn_file_actions_destroy(&files);
  return std::chrono::duration<double, std::milli>(end - start).count();
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0.0 : v[v.size() / 2];
}

void BM_FreshProcess(benchmark::State& state, std::vector<std::string> flags) {
  std::vector<std::string> game{Beside("orvane"), "--headless", "--frames", "1", "--save", ":memory:"};
  game.insert(game.end(), flags.begin(), flags.end());
  const std::vector<std::string> floor{Beside("bench_startup_floor")};
  RunMs(game);  // the first run checks the content and leaves its record, as the build's first run does
  std::vector<double> runs, floors, above;
  for (auto _ : state) {
    floors.push_back(RunMs(floor));
    runs.push_back(RunMs(game));
    above.push_back(runs.back() - floors.back());
    state.SetIterationTime(runs.back() / 1000.0);
  }
  state.counters["min_ms"] = *std::min_element(runs.begin(), runs.end());
  state.counters["median_ms"] = Median(runs);
  state.counters["floor_min_ms"] = *std::min_element(floors.begin(), floors.end());
  state.counters["floor_median_ms"] = Median(floors);
  state.counters["above_floor_ms"] = Median(above);
}
BENCHMARK_CAPTURE(BM_FreshProcess, Game, std::vector<std::string>{"--scene", "Game"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30);
BENCHMARK_CAPTURE(BM_FreshProcess, Splash, std::vector<std::string>{})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30);

}  // namespace

BENCHMARK_MAIN();
