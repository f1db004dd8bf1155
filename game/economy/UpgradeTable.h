#pragma once
// A designer table of upgrade levels (content/tables/*UpgradeTable.json). Level 0 is the state
// before any purchase; entry L gives the price of reaching level L and its value. The base is
// never loaded itself: PowerUpgradeTable, MoveSpeedUpgradeTable and CapacityUpgradeTable are.
#include <string>

#include "engine/data/Asset.h"

namespace Orvane {

class UpgradeTable : public engine::Asset {
  ORVANE_ASSET(UpgradeTable)
 public:
  std::string type;             // the upgrade's name ("upgradeType" in the file); stored as "UpgradeLevel:" + type
  std::string titleText;        // title of the button element
  std::string descriptionText;  // "#1": the current value, "#2": the value after the purchase
  std::string maxedOutDescriptionText;  // at the last level; "#1": the final value

  void Reflect(engine::Visitor& v) override;
  std::string Validate() const override;

  // Entries of upgradeDefinitions: levels 0 to LevelCount() - 1.
  virtual int LevelCount() const { return 0; }
  // The price and the value of an existing level.
  virtual double Price(int level) const;
  virtual double Value(int level) const;
  // The level that exists nearest to `level` (0 for a table without levels).
  int NearestLevel(int level) const;

 protected:
  // The concrete table's own checks of its entries.
  virtual std::string ValidateLevels() const { return {}; }
};

}  // namespace Orvane
