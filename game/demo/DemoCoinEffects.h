#pragma once
// The coin look scene: every `interval` seconds a coin burst springs from a world point and a coin
// stream from a screen point, each crediting its amount to the coins when it lands, and one more
// copy of `stackItem` joins the stack, so the effects and the stack's fill order show headless and
// in the window.
#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/utils/Stack.h"

namespace Orvane {

class DemoCoinEffects : public engine::Behaviour {
  ORVANE_COMPONENT(DemoCoinEffects)
 public:
  float interval = 3.0f;              // seconds between rounds
  int burstValue = 200;               // coins of each burst
  glm::vec3 burstFrom{0.0f};          // world point the burst starts at
  int streamValue = 30;               // coins of each stream
  glm::vec2 streamFrom{0.5f, 0.75f};  // screen point of the stream, a fraction of the screen
  engine::Ref<KobResources::KobUtils::Stack> stack;
  engine::TemplateRef stackItem;
  int stackMax = 18;  // the stack starts again after this many

  void Reflect(engine::Visitor& v) override {
    v("interval", interval);
    v("burstValue", burstValue);
    v("burstFrom", burstFrom);
    v("streamValue", streamValue);
    v("streamFrom", streamFrom);
    v("stack", stack);
    v("stackItem", stackItem);
    v("stackMax", stackMax);
  }
  void Start() override;
  void Update() override;

 private:
  void Round();
  void GrowStack();
  float untilNext_ = 0.0f;
};

}  // namespace Orvane
