// The game scene in a real 540 x 960 window on whatever GL the machine has (Mesa's llvmpipe
// software renderer here, through SDL's offscreen EGL driver unless SDL_VIDEODRIVER says
// otherwise): the scene as the program builds it, a fresh save, the autoplay bot playing with the
// game clock at 4 times (as the full-run benchmark plays it). Every frame is stepped, drawn,
// swapped and finished (glFinish), and timed on the wall clock; its draw calls come from the
// renderer's statistics. Rows per zone reached: frames, frames per second, median and worst frame
// time, median and most draw calls. The busy frame is the frame of a station exchange (the train
// stopped at a station, passengers leaving and boarding) while their coins are out (the coins they
// drop, collected with their "+N", or a coin stream or burst flying to the counter), with the most
// draw calls: terrain, train, station, passengers and coins in one picture.
// The run ends when the train has carried the miner to the end of the line (the ComingSoonSign),
// or after ORVANE_BENCH_FRAMES frames (default 20,000); without a GL context every row is skipped
// with the reason.
#include <GLES3/gl3.h>
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/EngineWorld.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/ContentLibrary.h"
#include "engine/input/InputSystem.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/store/StoreService.h"
#include "game/economy/CurrencyCollectable.h"
#include "game/economy/CurrencyUIFlyingCoins.h"
#include "game/flow/ComingSoonSign.h"
#include "game/flow/Zone.h"
#include "game/train/Train.h"
#include "game/train/TrainStation.h"

namespace {

using namespace engine;

constexpr int kWidth = 540, kHeight = 960;
constexpr float kTimeScale = 4.0f;

struct FrameRecord {
  double ms = 0.0;
  int drawCalls = 0;
  int shadowDraws = 0, meshDraws = 0;  // of which the shadow pass, the meshes of the colour passes
  long frame = 0;
  bool busy = false;  // a station exchange with coins out
};

struct PlayThrough {
  std::vector<std::string> order;  // zones in the order first reached
  std::map<std::string, std::vector<FrameRecord>> zones;
  std::string renderer;  // GL_RENDERER
};

class WindowRun {
 public:
  WindowRun() : library_(DefaultContentDir()) {
    Log::SetStderrLevel(LogLevel::Warning);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (!SDL_getenv("SDL_VIDEODRIVER")) SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
    GraphicsOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.vsync = false;
    options.hidden = true;
    graphics_ = GraphicsContext::Create(options, error_);
    std::unique_ptr<Renderer> renderer = graphics_ ? Renderer::Create(error_) : nullptr;
    if (!renderer) return;
    save_ = (std::filesystem::temp_directory_path() / fmt::format("orvane-bench-window-{}.db", ::getpid())).string();
    Remove();
    std::vector<std::string> errors;
    library_.LoadProject(errors);
    std::vector<BuildEntry> build;
    library_.LoadBuildList(build, errors);
    world_ = std::make_unique<EngineWorld>(WorldOptions{.seed = 4});
    world_->Clock().timeScale = kTimeScale;
    world_->GetSubsystem<RenderSystem>().AttachRenderer(std::move(renderer));
    ScreenSize& screen = world_->GetSubsystem<InputSystem>().Screen();
    screen.width = graphics_->DrawableSize().x;
    screen.height = graphics_->DrawableSize().y;
    if (!world_->GetSubsystem<StoreService>().Open(save_, error_)) {
      Fail();
      return;
    }
    SceneManager& scenes = world_->Scenes();
    scenes.SetBuildList(build);
    ContentLibrary* lib = &library_;
    scenes.SetBuilder([lib](const BuildEntry& e, auto& roots, auto& errs) { return lib->BuildScene(e, roots, errs); });
    if (!scenes.LoadScene("Game")) {
      error_ = "the game scene does not load";
      Fail();
      return;
    }
    Object* bot = world_->CreateObject("Autoplay");
    scenes.DontDestroyOnLoad(*bot);
    bot->AddComponent(*ComponentRegistry::Find("AutoplayBot"));
    arrived_ = Orvane::TrainStation::OnTrainArrivedAtStation.Add([this](auto&, const auto&) { atStation_ = true; });
    left_ = Orvane::TrainStation::OnTrainLeftStation.Add([this](auto&) { atStation_ = false; });
    // The sign is reached on foot too, while the last segments are paid; the end is the ride there.
    end_ = Orvane::ComingSoonSign::OnReached.Add([this] {
      const Orvane::Train* train = Orvane::Train::Instance();
      const Object* seat = train ? train->playerOnboardPosition.Get() : nullptr;
      ended_ = ended_ || (seat && seat->ChildCount() > 0);
    });
  }
  ~WindowRun() {
    world_.reset();
    graphics_.reset();
    Remove();
  }

  bool Ready() const { return world_ != nullptr; }
  const std::string& Error() const { return error_; }

  PlayThrough Play(long maxFrames) {
    PlayThrough play;
    play.renderer = graphics_->RendererName();
    const Renderer& renderer = *world_->GetSubsystem<RenderSystem>().GetRenderer();
    std::string zone = "(none)";
    for (long frame = 1; frame <= maxFrames && !ended_ && !world_->QuitRequested(); ++frame) {
      const auto start = std::chrono::steady_clock::now();
      world_->Step();
      graphics_->SwapBuffers();
      glFinish();
      const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      if (const Orvane::Zone* current = Orvane::Zone::Current()) zone = current->ID;
      if (!play.zones.count(zone)) play.order.push_back(zone);
      const RenderStats& stats = renderer.Stats();
      play.zones[zone].push_back(
          {ms, stats.drawCalls, stats.shadowDrawCalls, stats.meshDrawCalls, frame, atStation_ && CoinsOut()});
      if (std::getenv("ORVANE_BENCH_DRAWS"))
        std::fprintf(stderr, "frame %ld %s: %d draws (%d shadow, %d mesh, %d billboards, %d quads)%s\n", frame,
                     zone.c_str(), stats.drawCalls, stats.shadowDrawCalls, stats.meshDrawCalls, stats.billboards,
                     stats.quads2D, play.zones[zone].back().busy ? " busy" : "");
    }
    return play;
  }

 private:
  // Looked for after the frame is timed, and only during an exchange: the coin pickups walk the world.
  bool CoinsOut() {
    const auto* stream = Orvane::CoinUI::CurrencyUIFlyingCoins::Instance();
    const ParticleSystem* fx = stream ? stream->coinVFX.Get() : nullptr;
    if (fx && fx->ParticleCount() > 0) return true;
    coins_.clear();
    world_->FindObjectsOfType(coins_);
    for (const Orvane::CoinUI::CurrencyCollectable* c : coins_)
      if (c->currencyName == "Default") return true;
    return false;
  }
  void Fail() { world_.reset(); }
  void Remove() {
    if (save_.empty()) return;
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(save_ + suffix);
  }

  ContentLibrary library_;
  std::string error_, save_;
  std::unique_ptr<GraphicsContext> graphics_;
  std::unique_ptr<EngineWorld> world_;
  bool atStation_ = false;
  bool ended_ = false;
  std::vector<Orvane::CoinUI::CurrencyCollectable*> coins_;
  ScopedConnection arrived_, left_, end_;
};

template <typename T>
T Median(std::vector<T> values) {
  if (values.empty()) return T{};
  const auto mid = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), mid, values.end());
  return *mid;
}

// The first frames start every behaviour and build the start zone at once: a loading screen's
// work, kept out of the frame rate and the worst frame.
constexpr long kStartFrames = 2;

void RegisterZone(const std::string& name, const std::vector<FrameRecord>& frames) {
  std::vector<double> ms;
  std::vector<int> draws;
  double totalMs = 0.0, worstMs = 0.0;
  for (const FrameRecord& f : frames) {
    draws.push_back(f.drawCalls);
    if (f.frame <= kStartFrames) continue;
    ms.push_back(f.ms);
    totalMs += f.ms;
    worstMs = std::max(worstMs, f.ms);
  }
  const double count = static_cast<double>(frames.size());
  const double fps = totalMs > 0.0 ? 1000.0 * static_cast<double>(ms.size()) / totalMs : 0.0;
  const double medianMs = Median(ms);
  const double medianDraws = Median(draws);
  const double maxDraws = draws.empty() ? 0.0 : *std::max_element(draws.begin(), draws.end());
  benchmark::RegisterBenchmark(("BM_WindowZone/" + name).c_str(), [=](benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(fps);
    state.counters["frames"] = count;
    state.counters["fps"] = fps;
    state.counters["median_ms"] = medianMs;
    state.counters["worst_ms"] = worstMs;
    state.counters["draw_calls_median"] = medianDraws;
    state.counters["draw_calls_max"] = maxDraws;
  })->Iterations(1);
}

void RegisterBusyFrame(const PlayThrough& play) {
  const FrameRecord* busiest = nullptr;
  double busyFrames = 0.0;
  std::string zone;
  for (const std::string& name : play.order)
    for (const FrameRecord& f : play.zones.at(name)) {
      if (!f.busy) continue;
      busyFrames += 1.0;
      if (!busiest || f.drawCalls > busiest->drawCalls) {
        busiest = &f;
        zone = name;
      }
    }
  const FrameRecord frame = busiest ? *busiest : FrameRecord{};
  const bool found = busiest != nullptr;
  benchmark::RegisterBenchmark("BM_BusyFrame", [=](benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(frame.drawCalls);
    if (!found) {
      state.SkipWithError("no station exchange with coins out in the frames played");
      return;
    }
    state.SetLabel(zone);
    state.counters["draw_calls"] = frame.drawCalls;
    state.counters["shadow_draws"] = frame.shadowDraws;
    state.counters["mesh_draws"] = frame.meshDraws;
    state.counters["frame"] = static_cast<double>(frame.frame);
    state.counters["frame_ms"] = frame.ms;
    state.counters["busy_frames"] = busyFrames;
  })->Iterations(1);
}

void RegisterSkipped(const std::string& why) {
  benchmark::RegisterBenchmark("BM_WindowZone", [why](benchmark::State& state) {
    for (auto _ : state) {
    }
    state.SkipWithError(("no GL window here: " + why).c_str());
  })->Iterations(1);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  const char* limit = std::getenv("ORVANE_BENCH_FRAMES");
  const long frames = limit && *limit ? std::strtol(limit, nullptr, 10) : 20000;
  {
    WindowRun run;
    if (!run.Ready()) {
      RegisterSkipped(run.Error());
    } else {
      const PlayThrough play = run.Play(frames);
      benchmark::AddCustomContext("gl_renderer", play.renderer);
      std::vector<FrameRecord> all;
      for (const std::string& zone : play.order) {
        RegisterZone(zone, play.zones.at(zone));
        all.insert(all.end(), play.zones.at(zone).begin(), play.zones.at(zone).end());
      }
      RegisterZone("all", all);
      RegisterBusyFrame(play);
    }
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
