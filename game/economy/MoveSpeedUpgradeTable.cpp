#include "game/economy/MoveSpeedUpgradeTable.h"

#include <cmath>
#include <cstdlib>

#include "engine/core/FloatChars.h"

namespace Orvane {

// The speed as the double its shortest text names (4.4f reads 4.4, not 4.400000095...), so the
// description shows what the designer wrote.
double MoveSpeedUpgradeTable::Value(int level) const {
  const float speed = upgradeDefinitions.at(static_cast<std::size_t>(level)).speed;
  return std::strtod(engine::FloatToShortestText(speed).c_str(), nullptr);
}

std::string MoveSpeedUpgradeTable::ValidateLevels() const {
  for (std::size_t i = 0; i < upgradeDefinitions.size(); ++i)
    if (!(upgradeDefinitions[i].speed > 0.0f) || !std::isfinite(upgradeDefinitions[i].speed))
      return "upgradeDefinitions[" + std::to_string(i) + "].speed must be a finite number > 0";
  return {};
}

ORVANE_REGISTER_ASSET(MoveSpeedUpgradeTable);

}  // namespace Orvane
