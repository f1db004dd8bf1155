// ObjectPool.GetObject plus the return (switching the copy off) with a warm pool. The
// allocation counter (every malloc, operator new's included) shows what one round trip
// allocates: nothing once the free list and the re-parenting list have grown, and never a copy
// (instantiations stays 0).
#include <benchmark/benchmark.h>

#include <memory>

#include "MallocCounter.h"
#include "engine/app/EngineWorld.h"
#include "engine/core/World.h"
#include "game/utils/ObjectPool.h"

namespace {
using KobResources::KobUtils::ObjectPool;

void BM_ObjectPoolGetAndReturn(benchmark::State& state) {
  engine::EngineWorld world;
  world.Scenes().CreateScene("Game");
  auto coin = std::make_unique<engine::Object>("CoinTemplate");
  engine::Object* holder = world.CreateObject("Pool");
  holder->SetActive(false);
  auto* pool = holder->AddComponent<ObjectPool>();
  pool->objects.push_back({"Coin", {coin.get(), "templates/Coin.json"}, 64, false});
  holder->SetActive(true);
  while (!pool->Filled()) world.Step();  // warm: every copy made
  const glm::vec3 at(1, 2, 3);
  long rounds = 0, allocations = 0;
  for (auto _ : state) {
    const long before = gAllocations.load(std::memory_order_relaxed);
    engine::Object* copy = ObjectPool::GetObject("Coin", at);
    copy->SetActive(false);
    allocations += gAllocations.load(std::memory_order_relaxed) - before;
    if (++rounds % 256 == 0) {  // let the pending re-parenting routines finish, off the clock
      state.PauseTiming();
      world.RunFrames(8);
      state.ResumeTiming();
    }
  }
  state.counters["allocs/round"] = benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(rounds));
  state.counters["instantiations"] = pool->objects[0].instantiations;
}
BENCHMARK(BM_ObjectPoolGetAndReturn);

}  // namespace

BENCHMARK_MAIN();
