#pragma once
// An upright capsule collider (along local Y). The object's X/Z scale scales the radius, Y the
// height.
#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider final : public Collider {
  ORVANE_COMPONENT(CapsuleCollider)
 public:
  float radius = 0.5f;  // units, > 0
  float height = 2.0f;  // total height including both caps, units; >= 2 * radius

  void Reflect(Visitor& v) override {
    Collider::Reflect(v);
    v("radius", radius);
    v("height", height);
  }
  ShapeDesc Shape() const override { return ShapeDesc::Capsule(radius, height, center); }
  std::string Validate() const override;
  void SetRadius(float value);
  void SetHeight(float value);
};

}  // namespace engine
