#pragma once
// The hammer-power levels: the damage of one hit (before the miner's strength multiplier).
//   {"type": "PowerUpgradeTable", "upgradeType": ..., "upgradeDefinitions": [{"price": 0, "damage": ...}, ...]}
#include "game/economy/ValueUpgradeTable.h"

namespace Orvane {

inline constexpr char kDamageField[] = "damage";
constexpr double DefaultDamage() { return 1.0; }
using PowerUpgradeDefinition = ValueUpgradeDefinition<double, kDamageField, DefaultDamage>;

class PowerUpgradeTable final : public ValueUpgradeTable<double, kDamageField, DefaultDamage> {
  ORVANE_ASSET(PowerUpgradeTable)
 protected:
  std::string ValidateLevels() const override;
};

}  // namespace Orvane
