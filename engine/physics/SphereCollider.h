#pragma once
// A sphere collider. The object's largest scale axis scales the radius.
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider final : public Collider {
  ORVANE_COMPONENT(SphereCollider)
 public:
  float radius = 0.5f;  // units, > 0

  void Reflect(Visitor& v) override {
    Collider::Reflect(v);
    v("radius", radius);
  }
  ShapeDesc Shape() const override { return ShapeDesc::Sphere(radius, center); }
  std::string Validate() const override;
  void SetRadius(float value);
};

}  // namespace engine
