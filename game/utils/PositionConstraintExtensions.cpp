/*
 * Retargets a constraint by rewriting its first source in place; further sources keep their
 * objects and weights.
 */
#include "game/utils/PositionConstraintExtensions.h"

namespace KobResources::KobUtils {

void PositionConstraintExtensions::SetConstraint(engine::PositionConstraint& constraint, engine::Object& newTransform,
                                                 glm::vec3 offset) {
  // Source 0 must exist before the lines below index it.
  if (constraint.sources.empty()) constraint.sources.emplace_back();
  constraint.sources[0].source = engine::Ref<engine::Object>(&newTransform);
  constraint.sources[0].weight = 1.0f;
  constraint.translationOffset = offset;
  constraint.constraintActive = true;
}

}  // namespace KobResources::KobUtils
