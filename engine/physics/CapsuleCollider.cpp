/*
 * Checks radius, then height, then centre, so the first bad value is the one reported; both
 * setters store the new value before asking for a rebuild.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/physics/ValueChecks.h"

namespace engine {

std::string CapsuleCollider::Validate() const {
  if (std::string e = CheckPositive("radius", radius); !e.empty()) return e;
  if (std::string e = CheckPositive("height", height); !e.empty()) return e;
  return CheckFiniteCenter(center);
}

void CapsuleCollider::SetRadius(float value) {
  radius = value;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float value) {
  height = value;
  ShapeChanged();
}

}  // namespace engine
