/*
 * Holds what upgrade tables share: reading the common texts, validating a table and clamping a
 * level to its range. Validate runs the common checks first and leaves the values to
 * ValidateLevels.
 */
#include "game/economy/UpgradeTable.h"

#include <algorithm>
#include <cmath>

namespace Orvane {

void UpgradeTable::Reflect(engine::Visitor& v) {
  v("upgradeType", type);  // "type" names the asset type in a table file
  v("titleText", titleText);
  v("descriptionText", descriptionText);
  v("maxedOutDescriptionText", maxedOutDescriptionText);
}

std::string UpgradeTable::Validate() const {
  if (LevelCount() == 0 && TypeName() == std::string_view(kTypeName))
    return "an UpgradeTable is a base: use PowerUpgradeTable, MoveSpeedUpgradeTable or CapacityUpgradeTable";
  if (type.empty()) return "type must name the upgrade";
  if (LevelCount() == 0) return "upgradeDefinitions needs at least level 0";
  // Starts at 1 because the price of level 0 is never charged. The negated >= also catches NaN.
  for (int level = 1; level < LevelCount(); ++level)
    if (!(Price(level) >= 0.0) || !std::isfinite(Price(level)))
      return "upgradeDefinitions[" + std::to_string(level) + "].price must be a finite number >= 0";
  return ValidateLevels();
}

double UpgradeTable::Price(int) const { return 0.0; }

double UpgradeTable::Value(int) const { return 0.0; }

// With 3 levels, 7 becomes 2 and -1 becomes 0. The max keeps the upper bound at 0 for an empty
// table, since clamp needs low <= high.
int UpgradeTable::NearestLevel(int level) const { return std::clamp(level, 0, std::max(0, LevelCount() - 1)); }

ORVANE_REGISTER_ASSET(UpgradeTable);

}  // namespace Orvane
