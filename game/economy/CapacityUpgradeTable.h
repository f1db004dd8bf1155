#pragma once
// The wagon-capacity levels: passengers one passenger wagon seats (at least 1 on every level).
//   {"type": "CapacityUpgradeTable", "upgradeType": ..., "upgradeDefinitions": [{"price": 0, "maxCapacity": ...}, ...]}
#include "game/economy/ValueUpgradeTable.h"

namespace Orvane {

inline constexpr char kMaxCapacityField[] = "maxCapacity";
constexpr int DefaultMaxCapacity() { return 1; }
using CapacityUpgradeDefinition = ValueUpgradeDefinition<int, kMaxCapacityField, DefaultMaxCapacity>;

class CapacityUpgradeTable final : public ValueUpgradeTable<int, kMaxCapacityField, DefaultMaxCapacity> {
  ORVANE_ASSET(CapacityUpgradeTable)
 protected:
  std::string ValidateLevels() const override;
};

}  // namespace Orvane
