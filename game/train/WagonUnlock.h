#pragma once
// How a special wagon is unlocked: once told it must become active, it grows into view 0.3 s after
// its visibility detector next reports it coming on screen. A hidden wagon stands at zero scale,
// where no collider can exist, so its interaction area stays switched off until it has grown in.
#include <functional>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "game/train/VisibilityDetector.h"

namespace Orvane {

class Wagon_Interactable;

class WagonUnlock {
 public:
  static constexpr float kDelay = 0.3f;  // seconds of game time from coming into view to growing

  // Finds the detector among the wagon's children and joins it; hides the area of a hidden wagon.
  void Join(Wagon_Interactable& wagon, std::function<bool()> mustBecomeActive);
  // Came into view: grows the wagon in when it must become active and is not yet shown.
  void BecameVisible(Wagon_Interactable& wagon, bool mustBecomeActive);

  engine::Ref<VisibilityDetector> detector;

 private:
  static void SetAreaActive(Wagon_Interactable& wagon, bool active);

  bool pending_ = false;
};

}  // namespace Orvane
