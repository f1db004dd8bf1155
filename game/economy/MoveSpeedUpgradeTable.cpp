/*
 * Turns a level's float speed into the double a description shows, and rejects tables with a speed
 * that isn't finite and positive.
 */
#include "game/economy/MoveSpeedUpgradeTable.h"

#include <cmath>
#include <cstdlib>

#include "engine/core/FloatChars.h"

namespace Orvane {

// 4.4f reads 4.4, not 4.400000095...
double MoveSpeedUpgradeTable::Value(int level) const {
  return std::strtod(engine::FloatToShortestText(At(level).value).c_str(), nullptr);
}

std::string MoveSpeedUpgradeTable::ValidateLevels() const {
  // NaN fails the > 0 test and infinity fails isfinite; level 0 is checked too.
  const int bad = FirstInvalid([](float speed) { return speed > 0.0f && std::isfinite(speed); });
  return bad < 0 ? std::string() : "upgradeDefinitions[" + std::to_string(bad) + "].speed must be a finite number > 0";
}

ORVANE_REGISTER_ASSET(MoveSpeedUpgradeTable);

}  // namespace Orvane
