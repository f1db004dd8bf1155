#pragma once
// The marker at the end of the content: raises OnReached every time the player (tag "Player")
// enters its trigger volume.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Signal.h"

namespace Orvane {

class ComingSoonSign : public engine::Behaviour {
  ORVANE_COMPONENT(ComingSoonSign)
 public:
  static inline engine::Signal<ComingSoonSign> OnReached;

  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace Orvane
