// Creating the next zone while the train approaches it, headless: the game scene's first zone
// with its rail paid and the HUD on (as in the game, so the UI's fonts are loaded before the ride),
// the train riding (autoMove) with a rider in the cabin from near the end of the rail, over the
// transition rail, until every terrain of the second zone has loaded. The figure is the longest
// frame of that stretch (BM_NextZoneWhileApproaching; longest_cpu_ms is the same frame in the
// thread's CPU time, which a busy machine's preemption does not inflate), against the same zone
// created and loaded in one frame (BM_NextZoneAtOnce: copy of the template, its children switched
// on, Load(true)). Frames per iteration and blocks loaded are counters. NEXT_ZONE_FRAMES=1 lists
// every frame above 2 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/app/EngineWorld.h"
#include "engine/core/World.h"
#include "engine/data/ContentLibrary.h"
#include "engine/store/StoreService.h"
#include "game/flow/Zone.h"
#include "game/mining/MiningTerrain.h"
#include "game/train/Train.h"
#include "game/utils/ObjectPool.h"

namespace {

using Clock = std::chrono::steady_clock;

double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

nlohmann::json Scene() {
  return nlohmann::json::parse(R"({"objects": [
    {"name": "CurrencyManager", "components": [{"type": "CurrencyManager", "startingCurrencies": [
      {"name": "Default", "value": 0}, {"name": "Iron", "value": 0}, {"name": "Gold", "value": 0}]}]},
    {"name": "ObjectPool", "components": [{"type": "ObjectPool", "objects": [
      {"id": "MiningBlockBase", "go": "templates/MiningBlockBase.json", "qty": 3200},
      {"id": "BaseOre", "go": "templates/BaseOre.json", "qty": 40},
      {"id": "RailBuildFX", "go": "templates/RailBuildFX.json", "qty": 3}]}]},
    {"name": "Hud", "template": "templates/Hud.json"},
    {"name": "Zone01", "template": "templates/Zone01.json"},
    {"name": "Train", "template": "templates/Train.json", "position": [0, 0, -40],
     "components": [{"type": "Train", "autoMove": true}]},
    {"name": "Rider", "tag": "Player", "layer": "PlayerOnTrain", "position": [0, 1, -40],
     "components": [{"type": "Rigidbody", "isKinematic": true, "useGravity": false},
      {"type": "BoxCollider", "size": [0.5, 0.5, 0.5]},
      {"type": "PositionConstraint", "sources": [{"source": "Train/Locomotive"}], "translationOffset": [0, 1, -1.2]}]}]})");
}

struct ZoneWorld {
  engine::ContentLibrary library{ORVANE_SOURCE_DIR "/content"};
  std::vector<std::string> errors;
  bool project = library.LoadProject(errors);
  engine::EngineWorld world;
  Orvane::Train* train = nullptr;

  ZoneWorld() {
    engine::SceneManager& scenes = world.Scenes();
    const nlohmann::json scene = Scene();
    scenes.SetBuildList({{"NextZone", "scenes/NextZone.json"}});
    scenes.SetBuilder([this, scene](const engine::BuildEntry& e, auto& roots, auto& errs) {
      return library.BuildObjects(scene, e.name, roots, errs);
    });
    Orvane::Zone::IsFirstZoneLoaded = false;
    engine::Store().SetInt("Zone01-CurrentSegment", 30);
    if (!scenes.LoadScene("NextZone")) return;
    train = world.Find("Train")->GetComponent<Orvane::Train>();
    world.RunFrames(10);
    // Warm, as the pool is by the time a player reaches the end of a zone: every copy made.
    while (!KobResources::KobUtils::ObjectPool::Instance()->Filled()) world.Step();
    train->SetTrainPosition(100.0f);  // 20 units before the end of the rail
  }

  // The second zone once it exists and all its terrains have loaded.
  bool NextLoaded() const {
    std::vector<Orvane::Zone*> zones;
    world.FindObjectsOfType(zones);
    for (const Orvane::Zone* z : zones) {
      if (z->ID != "Zone02") continue;
      std::vector<Orvane::MiningTerrain*> terrains;
      z->GetObject().GetComponentsInChildren(terrains);
      return !terrains.empty() && std::all_of(terrains.begin(), terrains.end(), [](auto* t) { return t->IsLoaded(); });
    }
    return false;
  }
};

void BM_NextZoneWhileApproaching(benchmark::State& state) {
  double longest = 0.0, longestCpu = 0.0, frames = 0.0, blocks = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    auto w = std::make_unique<ZoneWorld>();
    if (!w->errors.empty() || !w->train) {
      state.SkipWithError(w->errors.empty() ? "no train" : w->errors.front().c_str());
      return;
    }
    double worst = 0.0;
    int n = 0;
    for (; n < 3000 && !w->NextLoaded(); ++n) {
      const auto t0 = Clock::now();
      const double c0 = ThreadSeconds();
      w->world.Step(1.0f / 60.0f);
      const double took = std::chrono::duration<double>(Clock::now() - t0).count();
      longestCpu = std::max(longestCpu, ThreadSeconds() - c0);
      if (std::getenv("NEXT_ZONE_FRAMES") && took > 0.002)
        std::fprintf(stderr, "frame %d: %.2f ms (cpu %.2f ms)\n", n, took * 1e3, (ThreadSeconds() - c0) * 1e3);
      worst = std::max(worst, took);
    }
    if (!w->NextLoaded()) {
      state.SkipWithError("the second zone never loaded");
      return;
    }
    state.SetIterationTime(worst);
    longest = std::max(longest, worst);
    frames = n;
    std::vector<Orvane::MiningTerrain*> terrains;
    w->world.FindObjectsOfType(terrains);
    blocks = 0;
    for (auto* t : terrains)
      if (t->GetObject().Parent() && t->GetObject().Parent()->GetComponent<Orvane::Zone>()->ID == "Zone02")
        blocks += t->numberOfBlocks;
    w.reset();
    state.ResumeTiming();
  }
  state.counters["longest_ms"] = longest * 1e3;
  state.counters["longest_cpu_ms"] = longestCpu * 1e3;
  state.counters["frames"] = frames;
  state.counters["blocks"] = blocks;
}
BENCHMARK(BM_NextZoneWhileApproaching)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_NextZoneAtOnce(benchmark::State& state) {
  double blocks = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    auto w = std::make_unique<ZoneWorld>();
    if (!w->errors.empty()) {
      state.SkipWithError(w->errors.front().c_str());
      return;
    }
    engine::Object* templ = w->library.GetTemplate("templates/Zone02.json");
    const auto t0 = Clock::now();
    engine::Object* copy = w->world.Instantiate(*templ, glm::vec3(0, 0, 140), glm::quat(1, 0, 0, 0));
    auto* zone = copy->GetComponent<Orvane::Zone>();
    zone->Load(true);
    w->world.Step(1.0f / 60.0f);
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
    blocks = zone->totalOfBlocks;
    w.reset();
    state.ResumeTiming();
  }
  state.counters["blocks"] = blocks;
}
BENCHMARK(BM_NextZoneAtOnce)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// Where the creation's time goes: the copy made with every child off, then each child switched
// on by itself (as the creation routine does, one a frame), each child's time a counter in ms.
void BM_NextZoneChildren(benchmark::State& state) {
  std::vector<std::pair<std::string, double>> parts;
  for (auto _ : state) {
    state.PauseTiming();
    auto w = std::make_unique<ZoneWorld>();
    engine::Object* templ = w->library.GetTemplate("templates/Zone02.json");
    std::vector<bool> was;
    for (std::size_t i = 0; i < templ->ChildCount(); ++i) {
      was.push_back(templ->GetChild(i)->ActiveSelf());
      templ->GetChild(i)->SetActive(false);
    }
    parts.clear();
    auto t0 = Clock::now();
    engine::Object* copy = w->world.Instantiate(*templ, glm::vec3(0, 0, 140), glm::quat(1, 0, 0, 0));
    parts.emplace_back("copy", std::chrono::duration<double>(Clock::now() - t0).count());
    for (std::size_t i = 0; i < copy->ChildCount(); ++i) {
      t0 = Clock::now();
      copy->GetChild(i)->SetActive(true);
      w->world.Step(1.0f / 60.0f);
      parts.emplace_back(copy->GetChild(i)->Name(), std::chrono::duration<double>(Clock::now() - t0).count());
    }
    for (std::size_t i = 0; i < was.size(); ++i) templ->GetChild(i)->SetActive(was[i]);
    double total = 0.0;
    for (const auto& p : parts) total += p.second;
    state.SetIterationTime(total);
    w.reset();
    state.ResumeTiming();
  }
  for (const auto& [name, seconds] : parts) state.counters[name] = seconds * 1e3;
}
BENCHMARK(BM_NextZoneChildren)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
