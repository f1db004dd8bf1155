/*
 * Checks the radius before the center, and reports a new radius through ShapeChanged once it is
 * stored.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/physics/ValueChecks.h"

namespace engine {

std::string SphereCollider::Validate() const {
  if (std::string e = CheckPositive("radius", radius); !e.empty()) return e;
  return CheckFiniteCenter(center);
}

void SphereCollider::SetRadius(float value) {
  radius = value;
  ShapeChanged();
}

}  // namespace engine
