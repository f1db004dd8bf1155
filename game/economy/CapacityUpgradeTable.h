#pragma once
// The wagon-capacity levels: passengers one passenger wagon seats (at least 1 on every level).
//   {"type": "CapacityUpgradeTable", "upgradeType": ..., "upgradeDefinitions": [{"price": 0, "maxCapacity": ...}, ...]}
#include <vector>

#include "game/economy/UpgradeDefinition.h"
#include "game/economy/UpgradeTable.h"

namespace Orvane {

struct CapacityUpgradeDefinition : UpgradeDefinition {
  int maxCapacity = 1;

  void Reflect(engine::Visitor& v) {
    UpgradeDefinition::Reflect(v);
    v("maxCapacity", maxCapacity);
  }
};

class CapacityUpgradeTable final : public UpgradeTable {
  ORVANE_ASSET(CapacityUpgradeTable)
 public:
  std::vector<CapacityUpgradeDefinition> upgradeDefinitions;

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
