#pragma once
// A zone of the real rail content (spawner, segment, sleeper and piece templates) on a straight
// rail spline 24 units long from the origin along +z, with the currency manager, the pool and
// optionally the player. The world can be restarted over the same save file.
#include <nlohmann/json.hpp>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/EngineWorld.h"
#include "engine/core/World.h"
#include "engine/data/ContentLibrary.h"
#include "engine/store/StoreService.h"
#include "engine/ui/UiFixture.h"
#include "engine/ui/UiSystem.h"
#include "game/economy/BuyableInteractable.h"
#include "game/economy/CurrencyManager.h"
#include "game/flow/Zone.h"
#include "game/train/RailSegment.h"
#include "game/train/RailSpawner.h"

namespace rail_test {

using Orvane::RailSegment;
using Orvane::RailSpawner;

struct RailSetup {
  int segments = 12;
  int starting = 0;
  int price = 4;
  double iron = 100;
  bool player = false;
  float playerZ = 0.0f;      // where the player stands on the rail, units from its start
  bool bareSpawner = false;  // a RailSpawner with no templates in place of templates/RailSpawner.json
  int perFrame = 0;          // > 0: the spawner lays its segments out that many a frame
};

struct RailWorld {
  engine::ContentLibrary library{ORVANE_SOURCE_DIR "/content"};
  std::unique_ptr<engine::World> world;
  std::string savePath;  // empty: the save lives in memory
  RailSetup setup;
  std::vector<std::string> errors;
  RailSpawner* spawner = nullptr;
  Orvane::Zone* zone = nullptr;

  explicit RailWorld(RailSetup s, std::string save = {}) : savePath(std::move(save)), setup(s) {
    if (!savePath.empty()) Forget();
    Start();
  }
  ~RailWorld() {
    world.reset();
    if (!savePath.empty()) Forget();
  }
  void Forget() {
    for (const char* suffix : {"", "-wal", "-shm"}) std::remove((savePath + suffix).c_str());
  }

  nlohmann::json Objects() const {
    nlohmann::json objects = nlohmann::json::array();
    objects.push_back({{"name", "CurrencyManager"},
                       {"components",
                        {{{"type", "CurrencyManager"},
                          {"startingCurrencies",
                           {{{"name", "Default"}, {"value", 0}}, {{"name", "Iron"}, {"value", setup.iron}}}}}}}});
    objects.push_back(nlohmann::json::parse(R"({"name": "ObjectPool", "components": [{"type": "ObjectPool", "objects": [
      {"id": "BaseOre", "go": "templates/BaseOre.json", "qty": 12},
      {"id": "RailBuildFX", "go": "templates/RailBuildFX.json", "qty": 2}]}]})"));
    objects.push_back({{"name", "Ground"}, {"template", "templates/Ground.json"}, {"position", {0, -0.5, 0}}});
    nlohmann::json zoneObject = nlohmann::json::parse(R"({"name": "Zone", "children": [
      {"name": "Rail", "components": [{"type": "Spline", "points": [
        {"position": [0, 0, 0], "outHandle": [0, 0, 8]}, {"position": [0, 0, 24], "inHandle": [0, 0, -8]}]}]},
      {"name": "RailSpawner", "template": "templates/RailSpawner.json"}]})");
    if (setup.bareSpawner)
      zoneObject["children"][1] = {{"name", "RailSpawner"}, {"components", {{{"type", "RailSpawner"}}}}};
    if (setup.perFrame > 0) zoneObject["children"][1]["active"] = false;  // switched on once told to spread
    zoneObject["components"] = {{{"type", "Zone"},
                                 {"ID", "Z9"},
                                 {"NumberOfSegments", setup.segments},
                                 {"StartingSegment", setup.starting},
                                 {"IronToBuild", setup.price},
                                 {"InteractableRadius", 0.9},
                                 {"Spline", "Zone/Rail"}}};
    objects.push_back(zoneObject);
    if (setup.player)
      objects.push_back(
          {{"name", "Player"}, {"template", "templates/Player.json"}, {"position", {1.0, 0.05, setup.playerZ}}});
    return {{"objects", objects}};
  }

  void Start() {
    library.LoadProject(errors);  // layers and tags, before the physics system reads them
    world = std::make_unique<engine::EngineWorld>();
    world->GetSubsystem<engine::UiSystem>().UseResources(engine::UiWorld::SharedResources());
    std::string error;
    if (!savePath.empty() && !world->GetSubsystem<engine::StoreService>().Open(savePath, error))
      errors.push_back(error);
    engine::SceneManager& scenes = world->Scenes();
    scenes.SetBuildList({{"Rail", "scenes/Rail.json"}});
    const nlohmann::json objects = Objects();
    scenes.SetBuilder([this, objects](const engine::BuildEntry& e, auto& roots, auto& errs) {
      return library.BuildObjects(objects, e.name, roots, errs);
    });
    if (!scenes.LoadScene("Rail")) errors.push_back("the scene did not load");
    engine::Object* found = world->Find("Zone/RailSpawner");
    spawner = found ? found->GetComponent<RailSpawner>() : nullptr;
    if (spawner && setup.perFrame > 0) {
      spawner->LayOutOverFrames(setup.perFrame);
      found->SetActive(true);
    }
    Frame();
    zone = world->Find("Zone") ? world->Find("Zone")->GetComponent<Orvane::Zone>() : nullptr;
  }
  void Restart() {
    world.reset();  // quit: the save is flushed
    Start();
  }
  bool Ok() const { return errors.empty() && spawner && zone; }

  void Frame() { world->Step(world->Clock().fixedDeltaTime); }
  void Seconds(float s) {
    for (int i = 0, n = static_cast<int>(s / world->Clock().fixedDeltaTime + 0.5f); i < n; ++i) Frame();
  }

  RailSegment& Segment(int i) { return *spawner->segments[static_cast<std::size_t>(i)]; }
  Orvane::BuyableInteractable& Area(int i) { return *Segment(i).buyableInteractable; }
  // Stands the player (as the pay area sees it) in the frontier's area.
  void StandAtFrontier() { Area(spawner->CurrentSegment()).isPlayerInside = true; }
  static double Iron() { return Orvane::CurrencyManager::GetCurrencyValue("Iron"); }
  int BuiltSleepers(int i) {
    int n = 0;
    for (const auto& s : Segment(i).builtSleepers) n += s && s->ActiveSelf() ? 1 : 0;
    return n;
  }
  float BuiltEnd() { return spawner->builtRailExtrusions[0]->end; }
  float ShadowStart() { return spawner->shadowRailExtrusions[0]->start; }
};

}  // namespace rail_test
