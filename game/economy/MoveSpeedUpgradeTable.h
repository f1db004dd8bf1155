#pragma once
// The move-speed levels: the player character's walking speed in units/s at full push.
//   {"type": "MoveSpeedUpgradeTable", "upgradeType": ..., "upgradeDefinitions": [{"price": 0, "speed": ...}, ...]}
#include "game/economy/ValueUpgradeTable.h"

namespace Orvane {

inline constexpr char kSpeedField[] = "speed";
constexpr float DefaultSpeed() { return 4.0f; }
using MoveSpeedUpgradeDefinition = ValueUpgradeDefinition<float, kSpeedField, DefaultSpeed>;

class MoveSpeedUpgradeTable final : public ValueUpgradeTable<float, kSpeedField, DefaultSpeed> {
  ORVANE_ASSET(MoveSpeedUpgradeTable)
  // The speed as the double its shortest text names, so a description shows what the designer wrote.
  double Value(int level) const override;

 protected:
  std::string ValidateLevels() const override;
};

}  // namespace Orvane
