/*
 * Checks a box's extents axis by axis, reporting the first bad one, and asks for a new body when
 * code resizes it.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/physics/ValueChecks.h"

namespace engine {

std::string BoxCollider::Validate() const {
  constexpr const char* kNames[] = {"size.x", "size.y", "size.z"};
  for (int i = 0; i < 3; ++i)
    if (std::string e = CheckPositive(kNames[i], size[i]); !e.empty()) return e;
  return CheckFiniteCenter(center);
}

void BoxCollider::SetSize(glm::vec3 value) {
  size = value;
  ShapeChanged();
}

}  // namespace engine
