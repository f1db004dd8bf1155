#pragma once
// A small mining scene from the real content: the pool with blocks, ore pieces and hit effects,
// the currency manager, a ground plane and (optionally) the player. Counts ore pieces by kind.
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "ContentWorld.h"
#include "game/mining/CollectableOre.h"
#include "game/mining/MiningBlock.h"

namespace mining_test {

inline nlohmann::json MiningObjects(nlohmann::json extra = nlohmann::json::array()) {
  nlohmann::json objects = nlohmann::json::parse(R"([
    {"name": "CurrencyManager", "components": [{"type": "CurrencyManager", "startingCurrencies": [
      {"name": "Default", "value": 0}, {"name": "Iron", "value": 0}, {"name": "Gold", "value": 0}]}]},
    {"name": "ObjectPool", "components": [{"type": "ObjectPool", "objects": [
      {"id": "MiningBlockBase", "go": "templates/MiningBlockBase.json", "qty": 4},
      {"id": "BaseOre", "go": "templates/BaseOre.json", "qty": 40},
      {"id": "HitDust", "go": "templates/HitDust.json", "qty": 4},
      {"id": "HitSparks", "go": "templates/HitSparks.json", "qty": 4}]}]},
    {"name": "Ground", "template": "templates/Ground.json", "position": [0, -0.5, 0]}
  ])");
  for (auto& o : extra) objects.push_back(o);
  return {{"objects", objects}};
}

struct MiningWorld : ContentWorld {
  explicit MiningWorld(nlohmann::json extra = nlohmann::json::array()) {
    loaded = Load("Mining", MiningObjects(extra));
  }
  bool loaded = false;

  // Live (switched-on) ore pieces of one kind.
  int Pieces(const std::string& kind) {
    std::vector<Orvane::CollectableOre*> ores;
    world.FindObjectsOfType(ores);
    int n = 0;
    for (auto* o : ores) n += o->OreName() == kind ? 1 : 0;
    return n;
  }
  std::vector<Orvane::CollectableOre*> AllPieces() {
    std::vector<Orvane::CollectableOre*> ores;
    world.FindObjectsOfType(ores);
    return ores;
  }
  void Seconds(float s) { Frames(static_cast<int>(s / world.Clock().fixedDeltaTime + 0.5f)); }
};

}  // namespace mining_test
