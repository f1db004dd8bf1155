#pragma once
// Turns a wheel by the distance the train travelled this frame. One main wheel measures that
// distance for all (its world position from frame to frame); every wheel then rolls about its
// local z axis, one full turn per 2 pi wheelRadius, backwards for forward motion.
#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"

namespace Orvane {

class WheelRotator final : public engine::Behaviour {
  ORVANE_COMPONENT(WheelRotator)
 public:
  static constexpr float kMinDistance = 0.01f;  // units per frame below which wheels stand still
  static inline float currentDistance = 0.0f;   // units travelled this frame, shared by all wheels

  bool isMain = false;
  float wheelRadius = 0.3f;  // units
  glm::vec3 lastPosition{0.0f};

  void Reflect(engine::Visitor& v) override {
    v("isMain", isMain);
    v("wheelRadius", wheelRadius);
  }

  void Start() override;
  void Update() override;
  void LateUpdate() override;

 private:
  float angle_ = 0.0f;  // the current z angle, degrees
};

}  // namespace Orvane
