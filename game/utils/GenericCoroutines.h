#pragma once
// Frame-stepped routines for delays and simple motion: wait, then act; move an object onto a
// target; move and turn it; carry it along a Bezier curve. Three layers:
//   starters (owner last, no result): start the routine on the owner if it still exists;
//   ...Coroutine builders: return a routine, not yet started, to start or await;
//   short wrappers (no owner): a routine that awaits the builder of the same meaning.
// Times are seconds of game time, or of real time for the RealTime forms. A routine on an owner
// ends silently, callback unrun, when the owner is destroyed or switched off; a move or curve
// also ends silently if its object (or target) is destroyed while it runs.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace KobResources::KobUtils {

using Action = std::function<void()>;  // may be empty: then it is skipped
using ObjectRef = engine::Ref<engine::Object>;
using OwnerRef = engine::Ref<engine::Behaviour>;

class GenericCoroutines {
 public:
  // Starters.
  static void DoAfterTime(float time, Action effect, OwnerRef owner);
  static void DoAfterRealTime(float time, Action effect, OwnerRef owner);
  static void Interpolate(ObjectRef obj, float time, Action callback, OwnerRef owner, std::vector<glm::vec3> points);
  // The objects' world positions are copied now; moving them later does not bend the path.
  static void Interpolate(ObjectRef obj, float time, Action callback, OwnerRef owner,
                          const std::vector<engine::Object*>& points);
  static void MoveTo(ObjectRef obj, float time, ObjectRef target, glm::vec3 offset, Action callback, OwnerRef owner);
  static void MoveTo(ObjectRef obj, float time, ObjectRef target, Action callback, OwnerRef owner);
  static void MoveAndRotateTo(ObjectRef obj, float time, ObjectRef target, Action callback, OwnerRef owner);

  // Builders.
  static engine::Routine WaitForSecondsCoroutine(float seconds);
  static engine::Routine WaitForSecondsRealtimeCoroutine(float seconds);
  static engine::Routine DoAfterTimeCoroutine(float time, Action effect);
  static engine::Routine DoAfterRealTimeCoroutine(float time, Action effect);
  // Follows the target while it moves; the final placement (target + offset) and the callback
  // come one frame after the last interpolated step.
  static engine::Routine MoveToCoroutine(ObjectRef obj, float time, ObjectRef target, glm::vec3 offset,
                                         Action callback);
  // As MoveTo, and turns towards the target's rotation; the end sets the position only.
  static engine::Routine MoveAndRotateToCoroutine(ObjectRef obj, float time, ObjectRef target, glm::vec3 offset,
                                                  Action callback);
  // Bezier curve from obj's position with the points as control points, ending exactly on the
  // last one. No points, time <= 0 or no obj: nothing moves and the callback is not run.
  static engine::Routine InterpolateCoroutine(ObjectRef obj, float time, Action callback,
                                              std::vector<glm::vec3> points);

  // Wrappers.
  static engine::Routine DoAfterTime(float time, Action effect);
  static engine::Routine DoAfterRealTime(float time, Action effect);
  static engine::Routine MoveTo(ObjectRef obj, float time, ObjectRef target, glm::vec3 offset, Action callback);
  static engine::Routine MoveAndRotateTo(ObjectRef obj, float time, ObjectRef target, glm::vec3 offset,
                                         Action callback);
  static engine::Routine Interpolate(ObjectRef obj, float time, Action callback, std::vector<glm::vec3> points);
  static engine::Routine WaitForSeconds(float seconds);
  static engine::Routine WaitForSecondsRealtime(float seconds);

 private:
  static void StartOn(const OwnerRef& owner, engine::Routine routine);
};

}  // namespace KobResources::KobUtils
