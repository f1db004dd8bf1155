/*
 * Adds up weighted source positions and their total weight, then places the object at the
 * quotient.
 */
#include "engine/motion/PositionConstraint.h"

#include "engine/core/ComponentRegistry.h"

namespace engine {

void PositionConstraint::Apply() {
  if (!constraintActive) return;
  glm::vec3 sum(0.0f);
  float total = 0.0f;
  for (const ConstraintSource& s : sources)
    if (Object* o = s.source.Get(); o && s.weight > 0.0f) {
      sum += o->GetTransform().Position() * s.weight;
      total += s.weight;
    }
  // Weights need not sum to 1: 1 and 3 pull one quarter and three quarters.
  if (total > 0.0f) GetTransform().SetPosition(sum / total + translationOffset);
}

ORVANE_REGISTER_COMPONENT(PositionConstraint);

}  // namespace engine
