// One headless frame of a station exchange: twelve passengers of the real template leaving the
// platform one after another and running, jumping and settling into the passenger wagon (seats
// from the stack layout), each dropping a pooled coin that collects itself, while a coin stream of
// 30 particles is started on the HUD every 1.5 s. When the wagon reports "All Aboard!" the same
// passengers are put back on the platform and the train arrives again, so every measured frame
// belongs to an exchange (the put-back is counted in the figures). BM_StationFrame/0 is the same
// scene with nobody moving and no stream, for comparison. Every malloc, calloc and realloc is
// counted.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/app/EngineWorld.h"
#include "engine/core/World.h"
#include "engine/data/ContentLibrary.h"
#include "engine/store/StoreService.h"
#include "game/economy/CurrencyUIFlyingCoins.h"
#include "game/train/Passenger.h"
#include "game/train/TrainStation.h"
#include "game/train/Wagon_Passengers.h"

#include "MallocCounter.h"

namespace {

using Orvane::Passenger;
using Orvane::TrainStation;
using Orvane::Wagon_Passengers;

constexpr int kPassengers = 12;
constexpr float kStreamEvery = 1.5f;  // seconds

nlohmann::json StationScene() {
  nlohmann::json objects = nlohmann::json::parse(R"([
    {"name": "Main Camera", "tag": "MainCamera", "position": [12, 8, -14], "rotation": [25, -40, 0],
     "components": [{"type": "Camera", "fieldOfView": 50}]},
    {"name": "CurrencyManager", "components": [{"type": "CurrencyManager", "startingCurrencies": [
      {"name": "Default", "value": 0}, {"name": "Iron", "value": 0}, {"name": "Gold", "value": 0}]}]},
    {"name": "ObjectPool", "components": [{"type": "ObjectPool", "objects": [
      {"id": "Coin", "go": "templates/Coin.json", "qty": 16}]}]},
    {"name": "Ground", "template": "templates/Ground.json", "position": [0, -0.5, 0]},
    {"name": "Hud", "template": "templates/Hud.json", "children": [
      {"name": "CoinStream", "template": "templates/CoinStream.json"}]},
    {"name": "Station", "template": "templates/TrainStation.json", "position": [0, 0, 4]},
    {"name": "Train", "template": "templates/Train.json"}])");
  // The station template brings six; six more join its platform.
  for (int i = 6; i < kPassengers; ++i)
    objects[5]["children"].push_back({{"name", "Extra" + std::to_string(i)}, {"template", "templates/Passenger.json"}});
  return {{"objects", objects}};
}

struct StationWorld {
  engine::ContentLibrary library{ORVANE_SOURCE_DIR "/content"};
  std::vector<std::string> errors;
  bool project = library.LoadProject(errors);
  engine::EngineWorld world;
  TrainStation* station = nullptr;
  Wagon_Passengers* wagon = nullptr;
  std::vector<glm::vec3> platform;  // where each waiting passenger stood
  int finished = 0;
  double nextStream = 0.0;
  engine::ScopedConnection onFinished = Wagon_Passengers::OnFinishedPassengerLoadUnload.Add([this] { ++finished; });

  StationWorld() {
    engine::Store().SetInt("UpgradeLevel:Capacity", 9);  // 12 seats
    engine::SceneManager& scenes = world.Scenes();
    const nlohmann::json objects = StationScene();
    scenes.SetBuildList({{"Station", "scenes/Station.json"}});
    scenes.SetBuilder([this, objects](const engine::BuildEntry& e, auto& roots, auto& errs) {
      return library.BuildObjects(objects, e.name, roots, errs);
    });
    if (!scenes.LoadScene("Station")) return;
    station = world.Find("Station")->GetComponent<TrainStation>();
    wagon = world.Find("Train/PassengerWagon")->GetComponent<Wagon_Passengers>();
    for (const auto& p : station->passengers) platform.push_back(p->GetTransform().Position());
    world.RunFrames(5);
  }
  bool Ready() const { return station && wagon && static_cast<int>(station->passengers.size()) == kPassengers; }

  void Arrive() { TrainStation::OnTrainArrivedAtStation.Raise(*station, station->passengers); }
  // The boarded passengers back on their platform places, waiting again.
  void PutBack() {
    wagon->passengers.clear();
    for (std::size_t i = 0; i < station->passengers.size(); ++i) {
      Passenger& p = *station->passengers[i];
      p.GetObject().SetParent(&station->GetObject(), true);
      p.EnableKinematic();
      p.SetSitting(false);
      p.WagonIndex = -1;
      p.GetTransform().SetPosition(platform[i]);
    }
  }
  void Frame(bool exchanging) {
    world.Step(1.0f / 60.0f);
    if (!exchanging) return;
    if (world.Clock().time >= nextStream) {
      Orvane::CoinUI::CurrencyUIFlyingCoins::PlayAnimationUI(30, {900, 1600});
      nextStream = world.Clock().time + kStreamEvery;
    }
    if (finished == 0) return;
    finished = 0;
    PutBack();
    Arrive();
  }
};

void BM_StationFrame(benchmark::State& state) {
  StationWorld w;
  if (!w.errors.empty() || !w.Ready()) {
    state.SkipWithError(w.errors.empty() ? "the station or its wagon is missing" : w.errors.front().c_str());
    return;
  }
  const bool exchanging = state.range(0) == 1;
  if (exchanging) {
    w.Arrive();
    w.world.RunFrames(120);  // the first passengers on their way
  }
  int moving = 0, frames = 0, most = 0;
  const long before = gAllocations.load();
  for (auto _ : state) {
    w.Frame(exchanging);
    ++frames;
    int now = 0;
    for (const auto& p : w.station->passengers) now += p->IsMoving() ? 1 : 0;
    moving += now;
    most = std::max(most, now);
  }
  state.counters["allocs/frame"] =
      static_cast<double>(gAllocations.load() - before) / static_cast<double>(state.iterations());
  state.counters["moving/frame"] = static_cast<double>(moving) / frames;
  state.counters["most moving"] = most;
}
BENCHMARK(BM_StationFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3000);

}  // namespace

BENCHMARK_MAIN();
