#pragma once
// Developer keys bound to designer action lists: each entry whose key went down this frame runs
// its list, in entry order.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/SceneEvent.h"

namespace Orvane {

struct ShorcutEvent {
  std::string keyshorcut = "1";  // a key name; the "1" of the main row by default
  engine::SceneEvent desiredEvent;
  void Reflect(engine::Visitor& v) {
    v("keyshorcut", keyshorcut);
    v("desiredEvent", desiredEvent);
  }
};

class ShortcutsTrigger : public engine::Behaviour {
  ORVANE_COMPONENT(ShortcutsTrigger)
 public:
  std::vector<ShorcutEvent> shorcutEvents;

  void Reflect(engine::Visitor& v) override { v("shorcutEvents", shorcutEvents); }
  std::string Validate() const override;
  void Update() override;
};

}  // namespace Orvane
