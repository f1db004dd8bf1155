// AddCurrency with three listeners and the store write, for the main currency and an ore.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/app/EngineWorld.h"
#include "engine/core/World.h"
#include "game/economy/CurrencyManager.h"

namespace {
using Orvane::CurrencyManager;

void BM_AddCurrency(benchmark::State& state, const char* name) {
  engine::EngineWorld world;
  world.Scenes().CreateScene("Game");
  engine::Object* o = world.CreateObject("CurrencyManager");
  // Kept off while the component is added, so its starting currencies are in place before the
  // object is switched on.
  o->SetActive(false);
  o->AddComponent<CurrencyManager>()->startingCurrencies = {{"Iron", 0}, {"Gold", 0}};
  o->SetActive(true);
  double seen = 0;
  // Declared after seen and so destroyed before it, as the listeners below hold seen by reference.
  engine::ScopedConnection main[3], custom[3];
  // Both events get three listeners, so the two captured names run with the same set-up.
  for (int i = 0; i < 3; ++i) {
    main[i] = CurrencyManager::OnCurrencyUpdate.Add([&](double, double n) { seen += n; });
    custom[i] = CurrencyManager::OnCustomCurrencyUpdate.Add([&](const std::string&, double, double n) { seen += n; });
  }
  for (auto _ : state) CurrencyManager::AddCurrency(1.5, name);
  // Counts the sum as used, so the compiler can't drop the listeners' additions.
  benchmark::DoNotOptimize(seen);
}
BENCHMARK_CAPTURE(BM_AddCurrency, Default, "");
BENCHMARK_CAPTURE(BM_AddCurrency, Iron, "Iron");

}  // namespace

BENCHMARK_MAIN();
