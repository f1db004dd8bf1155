#pragma once
// Tells its listeners when the object's renderer comes into a camera's view.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Signal.h"

namespace Orvane {

class VisibilityDetector final : public engine::Behaviour {
  ORVANE_COMPONENT(VisibilityDetector)
 public:
  engine::Signal<VisibilityDetector> OnBecameVisibleEvent;

  void OnBecameVisible() override { OnBecameVisibleEvent.Raise(); }
};

}  // namespace Orvane
