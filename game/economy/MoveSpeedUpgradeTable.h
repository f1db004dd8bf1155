#pragma once
// The move-speed levels: the player character's walking speed in units/s at full push.
//   {"type": "MoveSpeedUpgradeTable", "upgradeType": ..., "upgradeDefinitions": [{"price": 0, "speed": ...}, ...]}
#include <vector>

#include "game/economy/UpgradeDefinition.h"
#include "game/economy/UpgradeTable.h"

namespace Orvane {

struct MoveSpeedUpgradeDefinition : UpgradeDefinition {
  float speed = 4.0f;

  void Reflect(engine::Visitor& v) {
    UpgradeDefinition::Reflect(v);
    v("speed", speed);
  }
};

class MoveSpeedUpgradeTable final : public UpgradeTable {
  ORVANE_ASSET(MoveSpeedUpgradeTable)
 public:
  std::vector<MoveSpeedUpgradeDefinition> upgradeDefinitions;

  void Reflect(engine::Visitor& v) override {
    UpgradeTable::Reflect(v);
    v("upgradeDefinitions", upgradeDefinitions);
  }

  int LevelCount() const override { return static_cast<int>(upgradeDefinitions.size()); }
  double Price(int level) const override { return upgradeDefinitions.at(static_cast<std::size_t>(level)).price; }
  double Value(int level) const override;

 protected:
  std::string ValidateLevels() const override;
};

}  // namespace Orvane
