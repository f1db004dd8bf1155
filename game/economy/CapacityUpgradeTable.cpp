#include "game/economy/CapacityUpgradeTable.h"

namespace Orvane {

double CapacityUpgradeTable::Value(int level) const {
  return upgradeDefinitions.at(static_cast<std::size_t>(level)).maxCapacity;
}

// A wagon without a seat could never finish an exchange with passengers waiting.
std::string CapacityUpgradeTable::ValidateLevels() const {
  for (std::size_t i = 0; i < upgradeDefinitions.size(); ++i)
    if (upgradeDefinitions[i].maxCapacity < 1)
      return "upgradeDefinitions[" + std::to_string(i) + "].maxCapacity must be at least 1 (got " +
             std::to_string(upgradeDefinitions[i].maxCapacity) + ")";
  return {};
}

ORVANE_REGISTER_ASSET(CapacityUpgradeTable);

}  // namespace Orvane
