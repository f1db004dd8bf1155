#include "game/economy/CapacityUpgradeTable.h"

namespace Orvane {

// A wagon without a seat could never finish an exchange with passengers waiting.
std::string CapacityUpgradeTable::ValidateLevels() const {
  const int bad = FirstInvalid([](int seats) { return seats >= 1; });
  if (bad < 0) return {};
  return "upgradeDefinitions[" + std::to_string(bad) + "].maxCapacity must be at least 1 (got " +
         std::to_string(At(bad).value) + ")";
}

ORVANE_REGISTER_ASSET(CapacityUpgradeTable);

}  // namespace Orvane
