#include "game/economy/PowerUpgradeTable.h"

#include <cmath>

namespace Orvane {

double PowerUpgradeTable::Value(int level) const {
  return upgradeDefinitions.at(static_cast<std::size_t>(level)).damage;
}

std::string PowerUpgradeTable::ValidateLevels() const {
  for (std::size_t i = 0; i < upgradeDefinitions.size(); ++i)
    if (!(upgradeDefinitions[i].damage > 0.0) || !std::isfinite(upgradeDefinitions[i].damage))
      return "upgradeDefinitions[" + std::to_string(i) + "].damage must be a finite number > 0";
  return {};
}

ORVANE_REGISTER_ASSET(PowerUpgradeTable);

}  // namespace Orvane
