// The coin burst and the coin stream running on a canvas with warm pools: a burst of 250 coins
// (25 pictures) and a stream of 30 coins start every 1.5 s, each crediting its amount when it
// lands, as a gold sale would. Frames are timed with the effects running against the same world at
// rest, with and without building the UI's quads (what a window frame adds); every malloc is
// counted, operator new included, in the timed part only; a run without the credits shows what the
// store's commits of those credits allocate.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>

#include "engine/app/EngineWorld.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiParticles.h"
#include "engine/ui/UiSystem.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/CurrencyUI2DExplosion.h"
#include "game/economy/CurrencyUIFlyingCoins.h"

#include "MallocCounter.h"

namespace {
using Orvane::CoinUI::CurrencyUI2DExplosion;
using Orvane::CoinUI::CurrencyUIFlyingCoins;

constexpr int kCycle = 90;  // frames between rounds

struct CoinsWorld {
  engine::EngineWorld world;
  engine::UiSystem& ui = world.GetSubsystem<engine::UiSystem>();
  std::unique_ptr<engine::Object> picture = std::make_unique<engine::Object>("CoinPicture");
  std::unique_ptr<engine::Object> fx = std::make_unique<engine::Object>("CoinStreamFX");
  long frame = 0;

  CoinsWorld() {
    world.Scenes().CreateScene("Game");
    engine::UiResourcePaths paths;
    paths.contentDir = std::string(ORVANE_SOURCE_DIR) + "/content";
    paths.font = engine::Font::SystemUiFont();
    ui.LoadResources(paths);
    engine::Object* m = Off("CurrencyManager");
    m->AddComponent<Orvane::CurrencyManager>()->startingCurrencies = {{"Default", 0}};
    m->SetActive(true);
    engine::Object* camera = world.CreateObject("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<engine::Camera>();
    engine::Object* canvas = world.CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::RectTransform>();
    MakeTemplates();
    MakeBurst(canvas);
    MakeStream(canvas);
    world.Step();
  }
  engine::Object* Off(const char* name, engine::Object* parent = nullptr) {
    engine::Object* o = world.CreateObject(name, parent);
    o->SetActive(false);
    return o;
  }
  void MakeTemplates() {
    picture->AddComponent<engine::RectTransform>()->sizeDelta = {96, 96};
    picture->AddComponent<engine::Image>()->sprite = "coin";
    fx->AddComponent<engine::RectTransform>()->sizeDelta = glm::vec2(0.0f);
    auto* system = fx->AddComponent<engine::ParticleSystem>();
    system->playOnAwake = false;
    system->rateOverTime = 40.0f;
    system->startSpeed = 1600.0f;
    system->startSize = 72.0f;
    system->coneAngle = 6.0f;
    system->maxParticles = 200;
    fx->AddComponent<engine::UiParticles>()->sprite = "coin";
  }
  void MakeBurst(engine::Object* canvas) {
    engine::Object* o = Off("CoinBurst", canvas);
    auto* rect = o->AddComponent<engine::RectTransform>();
    rect->anchorMin = glm::vec2(0.0f);
    rect->anchorMax = glm::vec2(1.0f);
    rect->sizeDelta = glm::vec2(0.0f);
    auto* burst = o->AddComponent<CurrencyUI2DExplosion>();
    burst->dontDestroyOnLoad = false;
    burst->spritesTemplate = {picture.get(), "templates/CoinBurstPicture.json"};
    burst->spriteSpawnPerSecond = 0.03f;
    burst->poolLimit = 50;
    o->SetActive(true);
  }
  void MakeStream(engine::Object* canvas) {
    engine::Object* o = Off("CoinStream", canvas);
    auto* rect = o->AddComponent<engine::RectTransform>();
    rect->anchorMin = rect->anchorMax = glm::vec2(0.0f);
    rect->anchoredPosition = {88, 115};
    rect->sizeDelta = {84, 84};
    auto* stream = o->AddComponent<CurrencyUIFlyingCoins>();
    stream->dontDestroyOnLoad = false;
    stream->flyingCoinsFXTemplate = {fx.get(), "templates/CoinStreamFX.json"};
    stream->lifeTimeCurve = engine::AnimationCurve::Linear(0, 0, 3200, 2);
    o->SetActive(true);
  }
  bool credit = true;  // off: the effects alone, without the currency's store writes
  void Start() const {
    const bool c = credit;
    CurrencyUI2DExplosion::PlayAnimationUI(250, {270, 700}, [c] {
      if (c) Orvane::CurrencyManager::AddCurrency(250);
    });
    CurrencyUIFlyingCoins::PlayAnimationUI(30, {400, 800}, [c] {
      if (c) Orvane::CurrencyManager::AddCurrency(30);
    });
  }
  // One frame of the running cycle.
  void Frame(bool running) {
    if (running && frame % kCycle == 0) Start();
    world.Step();
    ++frame;
  }
  void Warm() {
    for (int i = 0; i < 3 * kCycle; ++i) Frame(true);
  }
};

void RunFrames(benchmark::State& state, bool running, bool quads, bool credit = true) {
  CoinsWorld w;
  w.credit = credit;
  w.Warm();
  if (!running)
    while (CurrencyUI2DExplosion::Instance()->RunningBursts() > 0 || CurrencyUIFlyingCoins::Instance()->Streaming())
      w.Frame(false);
  w.world.RunFrames(60);  // the store has committed
  long frames = 0, allocations = 0, quadCount = 0;
  for (auto _ : state) {
    const long before = gAllocations.load(std::memory_order_relaxed);
    w.Frame(running);
    if (quads) quadCount += static_cast<long>(w.ui.BuildQuads().size());
    allocations += gAllocations.load(std::memory_order_relaxed) - before;
    ++frames;
  }
  state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(frames));
  if (quads) state.counters["quads/frame"] = benchmark::Counter(static_cast<double>(quadCount) / frames);
}

void BM_FrameWithBurstAndStream(benchmark::State& state) { RunFrames(state, true, false); }
BENCHMARK(BM_FrameWithBurstAndStream);

void BM_FrameWithBurstAndStreamNoCredit(benchmark::State& state) { RunFrames(state, true, false, false); }
BENCHMARK(BM_FrameWithBurstAndStreamNoCredit);

void BM_FrameWithBurstAndStreamAndQuads(benchmark::State& state) { RunFrames(state, true, true); }
BENCHMARK(BM_FrameWithBurstAndStreamAndQuads);

void BM_FrameAtRest(benchmark::State& state) { RunFrames(state, false, false); }
BENCHMARK(BM_FrameAtRest);

// Starting a burst and a stream, warm: the pictures come from the pool, the records keep their room.
void BM_StartBurstAndStream(benchmark::State& state) {
  CoinsWorld w;
  w.Warm();
  long starts = 0, allocations = 0;
  for (auto _ : state) {
    const long before = gAllocations.load(std::memory_order_relaxed);
    w.Start();
    allocations += gAllocations.load(std::memory_order_relaxed) - before;
    ++starts;
    state.PauseTiming();
    for (int i = 0; i < kCycle; ++i) w.world.Step();
    state.ResumeTiming();
  }
  state.counters["allocs/start"] = benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(starts));
}
BENCHMARK(BM_StartBurstAndStream)->Iterations(3000);

}  // namespace

BENCHMARK_MAIN();
