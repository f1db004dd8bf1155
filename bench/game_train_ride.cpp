// One headless frame with the train riding through the first zone: its terrains loaded (about
// 3,000 blocks under physics), the locomotive and its three wagons following on their spline
// followers, sixteen wheels turning, the position saved every physics step. BM_RideFrame/1 is
// that frame; BM_RideFrame/0 the same zone with no train, so the difference is the train's share.
// When the train has reached its stopping point it is put back near the rail's start (counted in
// the figures, as a start with its events). Every malloc, calloc and realloc is counted.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/app/EngineWorld.h"
#include "engine/core/World.h"
#include "engine/data/ContentLibrary.h"
#include "engine/store/StoreService.h"
#include "game/flow/Zone.h"
#include "game/mining/MiningBlock.h"
#include "game/train/Train.h"

#include "MallocCounter.h"

namespace {

using Orvane::Train;

nlohmann::json RideScene(bool withTrain) {
  nlohmann::json objects = nlohmann::json::parse(R"([
    {"name": "CurrencyManager", "components": [{"type": "CurrencyManager", "startingCurrencies": [
      {"name": "Default", "value": 0}, {"name": "Iron", "value": 0}, {"name": "Gold", "value": 0}]}]},
    {"name": "ObjectPool", "components": [{"type": "ObjectPool", "objects": [
      {"id": "MiningBlockBase", "go": "templates/MiningBlockBase.json", "qty": 3200},
      {"id": "BaseOre", "go": "templates/BaseOre.json", "qty": 40}]}]},
    {"name": "Zone01", "template": "templates/Zone01.json"}])");
  if (withTrain) {
    objects.push_back(nlohmann::json::parse(R"({"name": "Train", "template": "templates/Train.json",
      "position": [0, 0, -40], "components": [{"type": "Train", "autoMove": true}]})"));
    // The player riding in the cabin, so the zone sees it enter.
    objects.push_back(nlohmann::json::parse(R"({"name": "Rider", "tag": "Player", "layer": "PlayerOnTrain",
      "position": [0, 1, -40], "components": [{"type": "Rigidbody", "isKinematic": true, "useGravity": false},
      {"type": "BoxCollider", "size": [0.5, 0.5, 0.5]},
      {"type": "PositionConstraint", "sources": [{"source": "Train/Locomotive"}], "translationOffset": [0, 1, -1.2]}]})"));
  } else {
    objects.push_back(nlohmann::json::parse(R"({"name": "Walker", "tag": "Player", "position": [0, 1, -40],
      "components": [{"type": "Rigidbody", "isKinematic": true, "useGravity": false},
      {"type": "BoxCollider", "size": [0.5, 0.5, 0.5]}]})"));
  }
  return {{"objects", objects}};
}

struct RideWorld {
  engine::ContentLibrary library{ORVANE_SOURCE_DIR "/content"};
  std::vector<std::string> errors;
  bool project = library.LoadProject(errors);  // layers and tags, before the world's physics reads them
  engine::EngineWorld world;
  Train* train = nullptr;

  explicit RideWorld(bool withTrain) {
    engine::SceneManager& scenes = world.Scenes();
    const nlohmann::json objects = RideScene(withTrain);
    scenes.SetBuildList({{"Ride", "scenes/Ride.json"}});
    scenes.SetBuilder([this, objects](const engine::BuildEntry& e, auto& roots, auto& errs) {
      return library.BuildObjects(objects, e.name, roots, errs);
    });
    Orvane::Zone::IsFirstZoneLoaded = false;
    // The rail is paid up to segment 28 of 30: the train rides to 27.5 / 30 of the rail.
    engine::Store().SetInt("Zone01-CurrentSegment", 28);
    if (!scenes.LoadScene("Ride")) return;
    if (withTrain) train = world.Find("Train")->GetComponent<Train>();
    world.RunFrames(10);  // terrains loaded; the train waits at its stopping point, as nothing saved it
    if (!train) return;
    train->SetTrainPosition(10.0f);
    world.RunFrames(150);  // at full speed
  }
  void Frame() {
    world.Step(1.0f / 60.0f);
    if (train && !train->isMoving) train->SetTrainPosition(10.0f);
  }
};

void BM_RideFrame(benchmark::State& state) {
  RideWorld w(state.range(0) == 1);
  if (!w.errors.empty()) {
    state.SkipWithError(w.errors.front().c_str());
    return;
  }
  if (state.range(0) == 1 && (!w.train || !w.train->isMoving)) {
    state.SkipWithError("the train is not riding");
    return;
  }
  std::vector<Orvane::MiningBlock*> blocks;
  w.world.FindObjectsOfType(blocks);
  const long before = gAllocations.load();
  for (auto _ : state) w.Frame();
  state.counters["blocks"] = static_cast<double>(blocks.size());
  state.counters["allocs/frame"] =
      static_cast<double>(gAllocations.load() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RideFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3000);

}  // namespace

BENCHMARK_MAIN();
