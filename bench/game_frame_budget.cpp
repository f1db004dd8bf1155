// The frame budget of the real game scene, zone by zone: the scene as the program builds it (every
// zone of the content, the train, stations, HUD and pools) from a fresh save, played by the
// autoplay bot headless at the fixed 1/60 s, every frame timed. The play-through runs once, up to
// ORVANE_BENCH_FRAMES frames (default 72,000: 20 game minutes) or until the bot has spent 3,600
// frames in the last zone; each frame counts for the zone that is current (between two zones: the
// zone just left). One row per zone reached gives its frames, median and worst frame, the goals
// being a median of 1 ms and a worst of 4 ms; the frames that load the next zone and its terrains
// are counted where they happen, as in the game. Each frame's main-thread CPU time is kept beside
// its wall time: on a loaded machine a frame can take 4 ms of wall time for 0.2 ms of work, the
// thread having waited for a core, and the CPU figures tell those frames from slow ones.
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/EngineWorld.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/ContentLibrary.h"
#include "engine/store/StoreService.h"
#include "game/flow/Zone.h"

namespace {

using namespace engine;

constexpr double kBudgetMs = 4.0;  // the goal for the worst frame
constexpr long kStartFrames = 2;   // the scene's first frame and the start zone's load

struct ZoneFrames {
  std::vector<double> ms;     // every frame's wall time in this zone, in order
  std::vector<double> cpuMs;  // the main thread's CPU time in each
  std::vector<long> frames;   // the frame number of each
};

struct PlayThrough {
  std::vector<std::string> order;  // zones in the order first reached
  std::map<std::string, ZoneFrames> zones;
};

// This thread's CPU time: a frame whose wall time is far above it spent the rest waiting for a core
// (other programs' load), not working.
double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// The game scene in a world set up as the program sets it up, on a fresh save in /tmp.
class GameRun {
 public:
  GameRun() : library_(DefaultContentDir()) {
    Log::SetStderrLevel(LogLevel::Warning);
    save_ = (std::filesystem::temp_directory_path() / fmt::format("orvane-bench-budget-{}.db", ::getpid())).string();
    Remove();
    std::vector<std::string> errors;
    library_.LoadProject(errors);  // layers, before the physics system reads them
    std::vector<BuildEntry> build;
    library_.LoadBuildList(build, errors);
    world_ = std::make_unique<EngineWorld>(WorldOptions{.seed = 4});
    std::string error;
    if (!world_->GetSubsystem<StoreService>().Open(save_, error)) throw std::runtime_error(error);
    SceneManager& scenes = world_->Scenes();
    scenes.SetBuildList(build);
    ContentLibrary* lib = &library_;
    scenes.SetBuilder([lib](const BuildEntry& e, auto& roots, auto& errs) { return lib->BuildScene(e, roots, errs); });
    if (!scenes.LoadScene("Game")) throw std::runtime_error("the game scene does not load");
    Object* bot = world_->CreateObject("Autoplay");
    scenes.DontDestroyOnLoad(*bot);
    bot->AddComponent(*ComponentRegistry::Find("AutoplayBot"));
  }
  ~GameRun() {
    world_.reset();
    Remove();
  }

  // Steps and times frames until the limit or the bot has stayed a while in the last zone.
  PlayThrough Play(long maxFrames, const std::string& lastZone) {
    PlayThrough play;
    std::string zone = "(none)";
    long inLast = 0;
    // ORVANE_BENCH_SLOW lists the frames over the budget on stderr, or over the milliseconds it
    // gives ("0.5"), to find what they do.
    const char* slow = std::getenv("ORVANE_BENCH_SLOW");
    const double slowMs = !slow ? 1e300 : *slow && std::atof(slow) > 0.0 ? std::atof(slow) : kBudgetMs;
    for (long frame = 0; frame < maxFrames && inLast < kFramesInLastZone; ++frame) {
      const auto start = std::chrono::steady_clock::now();
      const double cpuStart = ThreadCpuMs();
      world_->Step();
      const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      const double cpuMs = ThreadCpuMs() - cpuStart;
      if (const Orvane::Zone* current = Orvane::Zone::Current()) zone = current->ID;
      if (!play.zones.count(zone)) play.order.push_back(zone);
      play.zones[zone].ms.push_back(ms);
      play.zones[zone].cpuMs.push_back(cpuMs);
      play.zones[zone].frames.push_back(frame + 1);
      // With the thread's own CPU time (far less than the wall time: the thread waited for a core)
      // and the steady clock's start, to find the frame in a profile (perf record -k monotonic).
      if (ms > slowMs)
        std::fprintf(stderr, "frame %ld: %.2f ms (%.2f ms on the CPU) at %.6f s\n", frame + 1, ms, cpuMs,
                     std::chrono::duration<double>(start.time_since_epoch()).count());
      inLast += zone == lastZone ? 1 : 0;
    }
    return play;
  }

 private:
  static constexpr long kFramesInLastZone = 3600;
  void Remove() {
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(save_ + suffix);
  }

  ContentLibrary library_;
  std::string save_;
  std::unique_ptr<EngineWorld> world_;
};

// The last zone of the content: the last of the zone loader's list, read from the scene file.
std::string LastZoneId() {
  std::ifstream in(DefaultContentDir() + "/scenes/Game.json");
  const nlohmann::json scene = nlohmann::json::parse(in);
  for (const auto& object : scene["objects"])
    for (const auto& c : object.value("components", nlohmann::json::array()))
      if (c.value("type", "") == "ZoneLoader" && !c["zones"].empty()) {
        std::ifstream file(DefaultContentDir() + "/" + c["zones"].back().get<std::string>());
        const nlohmann::json zone = nlohmann::json::parse(file);
        for (const auto& z : zone["components"])
          if (z.value("type", "") == "Zone") return z.value("ID", "");
      }
  return {};
}

double Percentile(std::vector<double> ms, double p) {
  if (ms.empty()) return 0.0;
  const auto at = static_cast<std::size_t>(p * static_cast<double>(ms.size() - 1));
  std::nth_element(ms.begin(), ms.begin() + static_cast<std::ptrdiff_t>(at), ms.end());
  return ms[at];
}

void Register(const std::string& name, const ZoneFrames& frames) {
  const double median = Percentile(frames.ms, 0.5), p99 = Percentile(frames.ms, 0.99);
  const auto worstAt = std::max_element(frames.ms.begin(), frames.ms.end());
  const double worst = frames.ms.empty() ? 0.0 : *worstAt;
  const double worstFrame = frames.ms.empty() ? 0.0 : double(frames.frames[worstAt - frames.ms.begin()]);
  // The first frames start every behaviour and build the start zone at once: a loading screen's
  // work, apart from play.
  double worstInPlay = 0.0;
  for (std::size_t i = 0; i < frames.ms.size(); ++i)
    if (frames.frames[i] > kStartFrames) worstInPlay = std::max(worstInPlay, frames.ms[i]);
  const double count = static_cast<double>(frames.ms.size());
  auto overBudget = [](const std::vector<double>& ms) {
    return static_cast<double>(std::count_if(ms.begin(), ms.end(), [](double m) { return m > kBudgetMs; }));
  };
  const double over = overBudget(frames.ms), overOnCpu = overBudget(frames.cpuMs);
  double worstCpu = 0.0;
  for (std::size_t i = 0; i < frames.cpuMs.size(); ++i)
    if (frames.frames[i] > kStartFrames) worstCpu = std::max(worstCpu, frames.cpuMs[i]);
  benchmark::RegisterBenchmark(("BM_ZoneFrame/" + name).c_str(), [=](benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(median);
    state.counters["frames"] = count;
    state.counters["median_ms"] = median;
    state.counters["p99_ms"] = p99;
    state.counters["worst_ms"] = worst;
    state.counters["worst_frame"] = worstFrame;
    state.counters["worst_play_ms"] = worstInPlay;
    state.counters["over_4ms"] = over;
    // The same on the thread's CPU time: frames slow by their own work, not by waiting for a core.
    state.counters["worst_play_cpu_ms"] = worstCpu;
    state.counters["over_4ms_cpu"] = overOnCpu;
  })->Iterations(1);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  const char* limit = std::getenv("ORVANE_BENCH_FRAMES");
  const long frames = limit && *limit ? std::strtol(limit, nullptr, 10) : 72000;
  PlayThrough play;
  {
    GameRun run;
    play = run.Play(frames, LastZoneId());
  }
  ZoneFrames all;
  for (const std::string& zone : play.order) {
    Register(zone, play.zones[zone]);
    const auto& ms = play.zones[zone].ms;
    all.ms.insert(all.ms.end(), ms.begin(), ms.end());
    all.frames.insert(all.frames.end(), play.zones[zone].frames.begin(), play.zones[zone].frames.end());
    all.cpuMs.insert(all.cpuMs.end(), play.zones[zone].cpuMs.begin(), play.zones[zone].cpuMs.end());
  }
  Register("all", all);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
