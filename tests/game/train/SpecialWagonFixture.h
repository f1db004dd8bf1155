#pragma once
// One special wagon (the gold buyer or the upgrade wagon) standing at the origin with its
// interaction area and a visibility detector on its body, the real player beside it, a main
// camera at (0, 2, -12) looking down +z at the wagon, currencies and the pools of ore pieces.
#include <nlohmann/json.hpp>

#include <string>

#include "engine/physics/Collider.h"
#include "engine/store/StoreService.h"
#include "game/economy/CurrencyManager.h"
#include "game/mining/ContentWorld.h"
#include "game/mining/Miner.h"
#include "game/spine/Interactable.h"
#include "game/utils/TestLogCapture.h"

namespace wagon_test {

// `wagon`: the wagon component's JSON (type and fields); the area and detector are added here.
// `more`: further objects of the scene (the game's HUD, say).
inline nlohmann::json WagonScene(nlohmann::json wagon, const nlohmann::json& more = nlohmann::json::array()) {
  wagon["interactable"] = "Wagon/Area";
  nlohmann::json w = {{"name", "Wagon"}, {"components", {wagon}}, {"children", nlohmann::json::parse(R"([
      {"name": "Body", "position": [0, 1.4, 0], "scale": [1.8, 1.4, 3.4],
       "components": [{"type": "MeshRenderer", "mesh": "Cube"}, {"type": "VisibilityDetector"}]},
      {"name": "Area", "layer": "Triggers", "position": [0, 0.9, 0], "components": [
        {"type": "SphereCollider", "isTrigger": true, "radius": 2.4}, {"type": "Interactable", "radius": 2.4}]},
      {"name": "Marker"}])")}};
  nlohmann::json scene = {
      {"objects",
       {nlohmann::json::parse(R"({"name": "Main Camera", "tag": "MainCamera", "position": [0, 2, -12],
              "components": [{"type": "Camera", "fieldOfView": 50}]})"),
        nlohmann::json::parse(R"({"name": "CurrencyManager", "components": [{"type": "CurrencyManager",
              "startingCurrencies": [{"name": "Default", "value": 0}, {"name": "Iron", "value": 0},
                                     {"name": "Gold", "value": 0}]}]})"),
        nlohmann::json::parse(R"({"name": "ObjectPool", "components": [{"type": "ObjectPool", "objects": [
              {"id": "BaseOre", "go": "templates/BaseOre.json", "qty": 12}]}]})"),
        nlohmann::json::parse(R"({"name": "Ground", "template": "templates/Ground.json", "position": [0, -0.5, 0]})"),
        nlohmann::json::parse(R"({"name": "Player", "template": "templates/Player.json", "position": [6, 0.05, 0]})"),
        w}}};
  for (const nlohmann::json& o : more) scene["objects"].push_back(o);
  return scene;
}

struct WagonWorld : mining_test::ContentWorld {
  test::LogCapture log;
  engine::KeyValueStore& store = world.GetSubsystem<engine::StoreService>().Store();

  bool Build(const nlohmann::json& wagon, const nlohmann::json& more = nlohmann::json::array()) {
    const bool ok = Load("Wagon", WagonScene(wagon, more));
    Frame();
    return ok;
  }
  engine::Object& Find(const std::string& path) const { return *world.Find(path); }
  template <class T>
  T& wagon() const {
    return *Find("Wagon").GetComponent<T>();
  }
  Orvane::Interactable& area() const { return *Find("Wagon/Area").GetComponent<Orvane::Interactable>(); }
  engine::Collider& player() const { return *world.FindWithTag("Player")->GetComponent<engine::Collider>(); }
  Orvane::Miner& miner() const { return *Orvane::Miner::Instance(); }
  // The player's collider entering and leaving the area, as the physics step reports it.
  void Enter() { area().OnTriggerEnter(player()); }
  void Exit() { area().OnTriggerExit(player()); }
  float Scale() const { return Find("Wagon").GetTransform().LocalScale().x; }
  void LookAway(bool away) { Find("Main Camera").GetTransform().SetEulerAngles({0.0f, away ? 180.0f : 0.0f, 0.0f}); }
  void Seconds(double s) {
    const double end = world.Clock().time + s;
    while (world.Clock().time < end - 1e-9) Frame();
  }
};

}  // namespace wagon_test
