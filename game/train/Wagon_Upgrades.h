#pragma once
// The upgrade wagon's requests for the upgrade screen: shown while the player stands in the
// wagon's area, hidden when the player leaves it. The screen listens; the wagon (and, until the
// train carries one, the developer key UpgradeScreenKey) raises them.
#include "engine/core/Event.h"

namespace Orvane {

class Wagon_Upgrades {
 public:
  static inline engine::Event<> OnMustShowUpgradeScreen;
  static inline engine::Event<> OnMustHideUpgradeScreen;
};

}  // namespace Orvane
