#pragma once
// The level manager of a game whose level is the game scene itself: there is nothing to build,
// so ReadLevel only notes the call. Serves the game scene until the single- and multi-scene
// managers arrive with the game manager.
#include "game/flow/LevelManager.h"

namespace Orvane::LevelManagement {

class BasicLevelManager : public LevelManager {
  ORVANE_COMPONENT(BasicLevelManager)
 public:
  void ReadLevel() override;
};

}  // namespace Orvane::LevelManagement
