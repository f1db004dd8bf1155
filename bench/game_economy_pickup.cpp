// One pickup of an ore piece with warm pools, as the mining loop does it: the piece is handed out,
// collected (the currency credited, saved and announced, the counter counting, the "+N" text
// popping) and flown to its counter. The counter counts every malloc, operator new included, in
// the timed part only. A second benchmark times whole frames with pieces in the air.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <vector>

#include "engine/app/EngineWorld.h"
#include "engine/core/World.h"
#include "engine/motion/Tweens.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/economy/CurrencyCollectable.h"
#include "game/economy/CurrencyHUD.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/CurrencyUITextPunch.h"

#include "MallocCounter.h"

namespace {
using Orvane::CoinUI::CurrencyCollectable;
using Orvane::CoinUI::CurrencyHUD;

constexpr int kPieces = 64;
constexpr float kFlightTime = 0.3f;

struct PickupWorld {
  engine::EngineWorld world;
  std::vector<CurrencyCollectable*> pieces;

  PickupWorld() {
    world.Scenes().CreateScene("Game");
    engine::UiResourcePaths paths;
    paths.contentDir = std::string(ORVANE_SOURCE_DIR) + "/content";
    paths.font = engine::Font::SystemUiFont();
    world.GetSubsystem<engine::UiSystem>().LoadResources(paths);
    engine::Tweens::Reserve(512);
    engine::Object* m = Off("CurrencyManager");
    m->AddComponent<Orvane::CurrencyManager>()->startingCurrencies = {{"Default", 0}, {"Iron", 0}, {"Gold", 0}};
    m->SetActive(true);
    engine::Object* camera = world.CreateObject("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<engine::Camera>();
    engine::Object* canvas = world.CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::RectTransform>();
    MakeCounter(canvas);
    MakePunch(canvas);
    for (int i = 0; i < kPieces; ++i) pieces.push_back(MakePiece(i));
    world.Step();
  }
  engine::Object* Off(const char* name, engine::Object* parent = nullptr) {
    engine::Object* o = world.CreateObject(name, parent);
    o->SetActive(false);
    return o;
  }
  void MakeCounter(engine::Object* canvas) {
    engine::Object* counter = Off("IronCounter", canvas);
    counter->AddComponent<engine::RectTransform>()->sizeDelta = {380, 110};
    counter->AddComponent<engine::Text>()->fontSize = 64;
    auto* hud = counter->AddComponent<CurrencyHUD>();
    hud->currencyName = "Iron";
    engine::Object* icon = world.CreateObject("Icon", counter);
    icon->AddComponent<engine::RectTransform>()->sizeDelta = {84, 84};
    hud->icon = engine::Ref<engine::RectTransform>(icon->GetComponent<engine::RectTransform>());
    counter->SetActive(true);
  }
  void MakePunch(engine::Object* canvas) {
    engine::Object* punch = Off("TextPunch", canvas);
    auto* rect = punch->AddComponent<engine::RectTransform>();
    rect->anchorMin = glm::vec2(0.0f);
    rect->anchorMax = glm::vec2(1.0f);
    engine::Object* label = world.CreateObject("Label", punch);
    label->AddComponent<engine::RectTransform>()->sizeDelta = {640, 110};
    label->AddComponent<engine::CanvasGroup>();
    label->AddComponent<engine::Text>()->fontSize = 72;
    auto* p = punch->AddComponent<Orvane::CoinUI::CurrencyUITextPunch>();
    p->dontDestroyOnLoad = false;
    p->holder = engine::Ref<engine::RectTransform>(label->GetComponent<engine::RectTransform>());
    punch->SetActive(true);
  }
  CurrencyCollectable* MakePiece(int i) {
    engine::Object* o = Off("Iron");
    o->GetTransform().SetPosition({static_cast<float>(i % 8) - 4.0f, 0.0f, 10.0f});
    auto* pickup = o->AddComponent<CurrencyCollectable>();
    pickup->currencyName = "Iron";
    pickup->showUIPunch = true;
    return pickup;
  }
  // Hands a piece out, collects it and sends it flying, as the miner does with an ore piece.
  void PickUp(CurrencyCollectable* pickup) {
    engine::Object& piece = pickup->GetObject();
    piece.SetActive(true);
    pickup->Collect();
    CurrencyHUD::FlyToCounter(piece, "Iron", kFlightTime);
  }
  void Settle() { world.RunFrames(30); }  // every flight lands, the counter and the text finish
};

void BM_PickupCollectAndFly(benchmark::State& state) {
  PickupWorld w;
  for (int round = 0; round < 4; ++round) {  // warm the tween, flight and label pools and the store
    for (CurrencyCollectable* p : w.pieces) w.PickUp(p);
    w.Settle();
  }
  long pickups = 0, allocations = 0;
  for (auto _ : state) {
    const long before = gAllocations.load(std::memory_order_relaxed);
    w.PickUp(w.pieces[static_cast<std::size_t>(pickups % kPieces)]);
    allocations += gAllocations.load(std::memory_order_relaxed) - before;
    if (++pickups % kPieces == 0) {
      state.PauseTiming();
      w.Settle();
      state.ResumeTiming();
    }
  }
  state.counters["allocs/pickup"] = benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(pickups));
}
BENCHMARK(BM_PickupCollectAndFly);

// A frame with about 9 pieces in the air, a counter counting and the text up: a piece is picked
// up every other frame.
void BM_FrameWithPiecesFlying(benchmark::State& state) {
  PickupWorld w;
  for (int round = 0; round < 4; ++round) {
    for (CurrencyCollectable* p : w.pieces) w.PickUp(p);
    w.Settle();
  }
  long frames = 0, allocations = 0, next = 0;
  for (int i = 0; i < 60; ++i) {  // reach the steady state
    if (i % 2 == 0) w.PickUp(w.pieces[static_cast<std::size_t>(next++ % kPieces)]);
    w.world.Step();
  }
  for (auto _ : state) {
    const long before = gAllocations.load(std::memory_order_relaxed);
    if (frames % 2 == 0) w.PickUp(w.pieces[static_cast<std::size_t>(next++ % kPieces)]);
    w.world.Step();
    allocations += gAllocations.load(std::memory_order_relaxed) - before;
    ++frames;
  }
  state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(frames));
}
BENCHMARK(BM_FrameWithPiecesFlying);

// The same world with nothing moving, as the baseline of the frame above.
void BM_FrameAtRest(benchmark::State& state) {
  PickupWorld w;
  for (CurrencyCollectable* p : w.pieces) w.PickUp(p);
  w.Settle();
  w.world.RunFrames(60);  // the store has committed
  long frames = 0, allocations = 0;
  for (auto _ : state) {
    const long before = gAllocations.load(std::memory_order_relaxed);
    w.world.Step();
    allocations += gAllocations.load(std::memory_order_relaxed) - before;
    ++frames;
  }
  state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(frames));
}
BENCHMARK(BM_FrameAtRest);

}  // namespace

BENCHMARK_MAIN();
