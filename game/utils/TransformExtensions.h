#pragma once
// Smooth-step eases of an object's placement over seconds of game time. Each call returns a
// routine, not yet started; the start values are read when the routine first runs, so a routine
// made now and started later begins from where the object is then. The value is the start value
// at the first step and exactly the end value once the duration has passed (a duration of 0 or
// less places it at once). If the object is destroyed meanwhile, the routine ends writing nothing.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

class TransformExtensions {
 public:
  using ObjectRef = engine::Ref<engine::Object>;

  static engine::Routine SmoothRotation(ObjectRef object, glm::quat rotation, float duration);
  static engine::Routine SmoothMovement(ObjectRef object, glm::vec3 position, float duration);
  static engine::Routine SmoothMovementAndLocalScale(ObjectRef object, glm::vec3 position, glm::vec3 localScale,
                                                     float duration);
  static engine::Routine SmoothMovementAndRotation(ObjectRef object, glm::vec3 position, glm::quat rotation,
                                                   float duration);
  static engine::Routine SmoothLocalScale(ObjectRef object, glm::vec3 localScale, float duration);
  // Relative to the parent.
  static engine::Routine SmoothLocalMovement(ObjectRef object, glm::vec3 position, float duration);

  // 3u^2 - 2u^3 of u clamped to [0, 1]: starts and ends with zero speed.
  static float SmoothStep(float u);
  // The normalised linear blend of two rotations at fraction s, the short way round: q and -q are
  // the same rotation, so the end is taken on the start's side before blending.
  static glm::quat Nlerp(const glm::quat& from, const glm::quat& to, float s);
};
