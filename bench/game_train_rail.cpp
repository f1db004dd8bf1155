// Frames of a zone's rail while its frontier is paid for: 60 segments on a 120-unit spline (the
// size of a real zone's rail), a price of 10 paid over 0.6 s, so every frame grows the built rail
// and rebuilds its extrusions. Compared with frames of the same world while nobody pays.
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/EngineWorld.h"
#include "engine/core/World.h"
#include "engine/data/ContentLibrary.h"
#include "engine/store/StoreService.h"
#include "game/economy/BuyableInteractable.h"
#include "game/train/RailSegment.h"
#include "game/train/RailSpawner.h"

namespace {

nlohmann::json Objects() {
  return nlohmann::json::parse(R"({"objects": [
    {"name": "CurrencyManager", "components": [{"type": "CurrencyManager", "startingCurrencies": [
      {"name": "Default", "value": 0}, {"name": "Iron", "value": 1e9}]}]},
    {"name": "ObjectPool", "components": [{"type": "ObjectPool", "objects": [
      {"id": "RailBuildFX", "go": "templates/RailBuildFX.json", "qty": 4}]}]},
    {"name": "Zone", "components": [{"type": "Zone", "ID": "Bench", "NumberOfSegments": 60, "IronToBuild": 10,
                                     "Spline": "Zone/Rail"}],
     "children": [
      {"name": "Rail", "components": [{"type": "Spline", "points": [
        {"position": [0, 0, -45], "outHandle": [0, 0, 20]},
        {"position": [10, 0, 15], "inHandle": [0, 0, -20], "outHandle": [0, 0, 20]},
        {"position": [0, 0, 70], "inHandle": [0, 0, -20]}]}]},
      {"name": "RailSpawner", "template": "templates/RailSpawner.json"}]}]})");
}

struct RailBench {
  engine::ContentLibrary library{ORVANE_SOURCE_DIR "/content"};
  std::unique_ptr<engine::World> world;
  Orvane::RailSpawner* spawner = nullptr;

  int frontier = 0;
  int builds = 0;  // built-rail extrusion rebuilds of every world so far

  void Build() {
    if (spawner)
      for (const auto& e : spawner->builtRailExtrusions) builds += e->BuildCount();
    world.reset();
    std::vector<std::string> errors;
    library.LoadProject(errors);
    world = std::make_unique<engine::EngineWorld>();
    engine::Store().SetInt("Bench-CurrentSegment", frontier);
    const nlohmann::json objects = Objects();
    world->Scenes().SetBuildList({{"Bench", "scenes/Bench.json"}});
    world->Scenes().SetBuilder([this, objects](const engine::BuildEntry& e, auto& roots, auto& errs) {
      return library.BuildObjects(objects, e.name, roots, errs);
    });
    world->Scenes().LoadScene("Bench");
    Step();
    spawner = world->Find("Zone/RailSpawner")->GetComponent<Orvane::RailSpawner>();
  }
  void Step() { world->Step(1.0f / 60.0f); }
  bool Complete() const { return spawner->CurrentSegment() >= spawner->SegmentCount(); }
  void StandAtFrontier() {
    if (!Complete()) spawner->segments[spawner->CurrentSegment()]->buyableInteractable->isPlayerInside = true;
  }
};

// state.range(0): the frontier the rail starts from (59: the longest built rail).
void BM_FrameWhileRailGrows(benchmark::State& state) {
  RailBench b;
  b.frontier = static_cast<int>(state.range(0));
  b.Build();
  for (auto _ : state) {
    if (b.Complete()) {
      state.PauseTiming();
      b.Build();
      state.ResumeTiming();
    }
    b.StandAtFrontier();
    b.Step();
  }
  b.Build();
  state.counters["railBuilds/frame"] = benchmark::Counter(b.builds, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FrameWhileRailGrows)->Arg(0)->Arg(59)->Unit(benchmark::kMillisecond);

void BM_FrameWithIdleRail(benchmark::State& state) {
  RailBench b;
  b.Build();
  for (auto _ : state) b.Step();
}
BENCHMARK(BM_FrameWithIdleRail)->Unit(benchmark::kMillisecond);

// Laying the rail out again: 60 segments with their sleepers, pay areas and labels destroyed and
// made anew, as a zone's rail spawner does in the frame it is created.
void BM_LayOutSixtySegments(benchmark::State& state) {
  RailBench b;
  b.Build();
  for (auto _ : state) b.spawner->SetupRailPositions();
  state.counters["objects"] = static_cast<double>(b.world->Find("Zone/SegmentsContainer")->ChildCount());
}
BENCHMARK(BM_LayOutSixtySegments)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
