#pragma once
// The hammer-power levels: the damage of one hit (before the miner's strength multiplier).
//   {"type": "PowerUpgradeTable", "upgradeType": ..., "upgradeDefinitions": [{"price": 0, "damage": ...}, ...]}
#include "game/economy/ValueUpgradeTable.h"

namespace Orvane {

inline constexpr char kDamageField[] = "damage";
using PowerUpgradeDefinition = ValueUpgradeDefinition<double, kDamageField, 1.0>;

class PowerUpgradeTable final : public ValueUpgradeTable<double, kDamageField, 1.0> {
  ORVANE_ASSET(PowerUpgradeTable)
 protected:
  std::string ValidateLevels() const override;
};

}  // namespace Orvane
