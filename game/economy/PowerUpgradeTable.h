#pragma once
// The hammer-power levels: the damage of one hit (before the miner's strength multiplier).
//   {"type": "PowerUpgradeTable", "upgradeType": ..., "upgradeDefinitions": [{"price": 0, "damage": ...}, ...]}
#include <vector>

#include "game/economy/UpgradeDefinition.h"
#include "game/economy/UpgradeTable.h"

namespace Orvane {

struct PowerUpgradeDefinition : UpgradeDefinition {
  double damage = 1.0;

  void Reflect(engine::Visitor& v) {
    UpgradeDefinition::Reflect(v);
    v("damage", damage);
  }
};

class PowerUpgradeTable final : public UpgradeTable {
  ORVANE_ASSET(PowerUpgradeTable)
 public:
  std::vector<PowerUpgradeDefinition> upgradeDefinitions;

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
