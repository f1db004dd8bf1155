#pragma once
// Announces that the game scene has started: every object of the scene has been created and the
// first frame has not yet run. Raised once per creation of its object.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Signal.h"

namespace Orvane {

class GameInitializer : public engine::Behaviour {
  ORVANE_COMPONENT(GameInitializer)
 public:
  static engine::Signal<GameInitializer> OnGameSceneInitialized;

  void Start() override;
};

}  // namespace Orvane
