/*
 * Checks the damage of every level, level 0 included; the message names the first bad entry by its
 * index.
 */
#include "game/economy/PowerUpgradeTable.h"

#include <cmath>

namespace Orvane {

std::string PowerUpgradeTable::ValidateLevels() const {
  const int bad = FirstInvalid([](double damage) { return damage > 0.0 && std::isfinite(damage); });
  return bad < 0 ? std::string() : "upgradeDefinitions[" + std::to_string(bad) + "].damage must be a finite number > 0";
}

ORVANE_REGISTER_ASSET(PowerUpgradeTable);

}  // namespace Orvane
