#pragma once
// Points a position constraint at a new object: the first source follows it at full weight.
#include <glm/glm.hpp>

#include "engine/motion/PositionConstraint.h"

namespace KobResources::KobUtils {

class PositionConstraintExtensions {
 public:
  // Adds an empty source when there is none, gives source 0 the new object with weight 1, sets the
  // translation offset and switches the constraint on.
  static void SetConstraint(engine::PositionConstraint& constraint, engine::Object& newTransform, glm::vec3 offset);
};

}  // namespace KobResources::KobUtils
