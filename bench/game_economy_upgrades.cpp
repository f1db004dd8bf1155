// The upgrade screen of the game's content (three elements, the real tables). Opening it: the
// first show collects the elements and sets each up (descriptions and prices through
// GiantNumber), then the UI pass lays out the rects and every changed label. A frame with the
// screen open and nothing changing lays out no text at all; a coin change only re-tints buttons.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/EngineWorld.h"
#include "engine/core/World.h"
#include "engine/data/ContentLibrary.h"
#include "engine/ui/UiSystem.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/UpgradeScreen.h"

namespace {

std::shared_ptr<engine::UiResources> SharedResources() {
  static std::shared_ptr<engine::UiResources> shared = [] {
    auto r = std::make_shared<engine::UiResources>();
    engine::UiResourcePaths paths;
    paths.contentDir = std::string(ORVANE_SOURCE_DIR) + "/content";
    paths.font = engine::Font::SystemUiFont();
    r->Load(paths);
    return r;
  }();
  return shared;
}

struct UpgradeWorld {
  engine::ContentLibrary library{ORVANE_SOURCE_DIR "/content"};
  engine::EngineWorld world;
  engine::Object* screenTemplate = nullptr;

  UpgradeWorld() {
    world.GetSubsystem<engine::UiSystem>().UseResources(SharedResources());
    world.Scenes().CreateScene("Game");
    engine::Object* m = world.CreateObject("CurrencyManager");
    m->SetActive(false);
    m->AddComponent<Orvane::CurrencyManager>()->startingCurrencies = {{"Default", 100}, {"Iron", 0}, {"Gold", 0}};
    m->SetActive(true);
    std::vector<std::string> errors;
    screenTemplate = library.GetTemplate("templates/UpgradeScreen.json", errors);
    if (!screenTemplate) throw std::runtime_error(errors.empty() ? "no template" : errors[0]);
  }
  // A fresh copy, past its first frame (the start-of-run announcement) and laid out closed.
  Orvane::UpgradeScreen* FreshScreen() {
    engine::Object* copy = world.Instantiate(*screenTemplate);
    world.Step();
    return copy->GetComponent<Orvane::UpgradeScreen>();
  }
  engine::UiSystem& Ui() { return world.GetSubsystem<engine::UiSystem>(); }
};

void BM_OpenUpgradeScreen(benchmark::State& state) {
  UpgradeWorld w;
  int layouts = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Orvane::UpgradeScreen* screen = w.FreshScreen();
    state.ResumeTiming();
    screen->Show();
    w.Ui().Refresh();
    state.PauseTiming();
    layouts = w.Ui().TextLayoutsLastPass();
    w.world.Destroy(&screen->GetObject());
    w.world.Step();
    state.ResumeTiming();
  }
  state.counters["text layouts"] = layouts;
}
BENCHMARK(BM_OpenUpgradeScreen)->Unit(benchmark::kMicrosecond);

// A headless frame with the screen open; arg 1 changes the coins every frame (buttons follow).
void BM_UpgradeScreenOpenFrame(benchmark::State& state) {
  UpgradeWorld w;
  Orvane::UpgradeScreen* screen = w.FreshScreen();
  screen->Show();
  w.world.Step();
  long layouts = 0;
  double coins = 100;
  for (auto _ : state) {
    if (state.range(0) == 1) Orvane::CurrencyManager::SetCurrency(coins = coins == 100 ? 20 : 100);
    w.world.Step();
    layouts += w.Ui().TextLayoutsLastPass();
  }
  state.counters["text layouts per frame"] = benchmark::Counter(static_cast<double>(layouts) / state.iterations());
}
BENCHMARK(BM_UpgradeScreenOpenFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
