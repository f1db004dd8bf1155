// Start-up of a fresh process, as a player or a script starts the game: `orvane --headless
// --frames 1 --save :memory:` in the game scene and in the splash (the default first scene), each
// run beside one of the floor program (bench_startup_floor: the same shared libraries and SDL's
// start, nothing else), turn about, so both see the same machine. Every run is timed on the wall
// clock from spawn to exit. Counters: the minimum and the median of the runs, the floor's, and the
// median of each run's time above the floor's run beside it.
//
// BM_Phases runs the same command with --phases, which prints the monotonic clock at each step of
// the run; with the spawn and the exit timed here on the same clock, the counters are the median
// milliseconds of each step: the dynamic loader (spawn to main), the content check, the world with
// its subsystems and the save, the scene's building and waking, the first frame, the flush of the
// save and the analytics, the world's end, and the operating system's exit.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The programs sit beside this one in the build folder.
std::string Beside(const char* program) {
  return (fs::read_symlink("/proc/self/exe").parent_path() / program).string();
}

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point t) { return std::chrono::duration<double, std::milli>(t.time_since_epoch()).count(); }

// Runs the program with its standard output into `out` (or nowhere); the spawn and the exit on the
// monotonic clock, in milliseconds. Aborts when the program fails.
std::pair<double, double> Spawn(std::vector<std::string> args, const char* out = "/dev/null") {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 1, out, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
  const auto start = Clock::now();
  pid_t pid = 0;
  int status = -1;
  if (posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ) != 0 || waitpid(pid, &status, 0) != pid ||
      !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    std::abort();
  const auto end = Clock::now();
  posix_spawn_file_actions_destroy(&files);
  return {Ms(start), Ms(end)};
}

// Wall milliseconds from spawn to exit; the output goes nowhere.
double RunMs(std::vector<std::string> args) {
  const auto [start, end] = Spawn(std::move(args));
  return end - start;
}

// The marks of an "orvane: phases main=... ended=..." line, by name.
std::map<std::string, double> ReadPhases(const std::string& file) {
  std::ifstream in(file);
  std::map<std::string, double> marks;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("orvane: phases ", 0) != 0) continue;
    std::istringstream words(line.substr(15));
    for (std::string word; words >> word;)
      if (const auto eq = word.find('='); eq != std::string::npos)
        marks[word.substr(0, eq)] = std::stod(word.substr(eq + 1));
  }
  return marks;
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

// Each step from the mark before it; the loader from the spawn, the exit to the parent's wait.
struct Step {
  const char* counter;
  const char* from;  // null: the spawn
  const char* to;    // null: the exit
};
constexpr Step kSteps[] = {
    {"loader_ms", nullptr, "main"},
    {"content_check_ms", "main", "checked"},
    {"world_save_ms", "checked", "opened"},
    {"scene_ms", "opened", "scene"},
    {"first_frame_ms", "scene", "first-frame"},
    {"flush_ms", "looped", "flushed"},
    {"world_end_ms", "flushed", "ended"},
    {"exit_ms", "ended", nullptr},
};

void BM_Phases(benchmark::State& state, std::vector<std::string> flags) {
  std::vector<std::string> game{Beside("orvane"), "--headless", "--frames", "1", "--save", ":memory:", "--phases"};
  game.insert(game.end(), flags.begin(), flags.end());
  const std::string out = (fs::temp_directory_path() / ("orvane_phases_" + std::to_string(getpid()))).string();
  Spawn(game);  // the first run checks the content and leaves its record, as the build's first run does
  std::map<std::string, std::vector<double>> steps;
  for (auto _ : state) {
    const auto [spawned, exited] = Spawn(game, out.c_str());
    std::map<std::string, double> marks = ReadPhases(out);
    marks["spawn"] = spawned;
    marks["exit"] = exited;
    for (const Step& s : kSteps) {
      const char* from = s.from ? s.from : "spawn";
      const char* to = s.to ? s.to : "exit";
      if (!marks.count(from) || !marks.count(to)) {
        state.SkipWithError("the program printed no phases line");
        return;
      }
      steps[s.counter].push_back(marks[to] - marks[from]);
    }
    state.SetIterationTime((exited - spawned) / 1000.0);
  }
  fs::remove(out);
  for (auto& [counter, values] : steps) state.counters[counter] = Median(values);
}
BENCHMARK_CAPTURE(BM_Phases, Game, std::vector<std::string>{"--scene", "Game"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
BENCHMARK_CAPTURE(BM_Phases, Splash, std::vector<std::string>{})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
