#pragma once
// A box collider: full extents `size` around `center`, scaled by the object.
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
  ORVANE_COMPONENT(BoxCollider)
 public:
  glm::vec3 size{1.0f};  // full extents, units; each > 0

  void Reflect(Visitor& v) override {
    Collider::Reflect(v);
    v("size", size);
  }
  ShapeDesc Shape() const override { return ShapeDesc::Box(size, center); }
  std::string Validate() const override;
  void SetSize(glm::vec3 value);
};

}  // namespace engine
