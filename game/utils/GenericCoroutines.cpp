/*
 * Runs delays and motions as routines that work from the clock. Each motion step recomputes the
 * position from a fixed start and the elapsed time, so uneven frames change the smoothness but do
 * not add up to drift. Starters pass a builder's routine to StartOn, the moves meet in
 * FollowTarget, and curves have their own loop. Objects may be destroyed while a routine is
 * suspended, so the motion loops test their references after every wait.
 */
#include "game/utils/GenericCoroutines.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/routine/RoutineScheduler.h"
#include "game/utils/TransformExtensions.h"

namespace KobResources::KobUtils {
namespace {
// The clamp stops a late frame from overshooting: 0.52 s into a 0.5 s move is 1.04, taken as 1.
// Both callers divide only inside a loop that needs time above zero.
float Fraction(double elapsed, float time) { return std::clamp(static_cast<float>(elapsed / time), 0.0f, 1.0f); }
void Run(const Action& action) {
  if (action) action();
}

// MoveTo and MoveAndRotateTo: follows the target while it moves, turning towards its rotation
// when asked. The loop tests the elapsed time of the previous step, so one step runs at f = 1 and
// the final placement (the position only) comes a frame later.
engine::Routine FollowTarget(ObjectRef obj, float time, ObjectRef target, glm::vec3 offset, Action callback,
                             bool turn) {
  if (!obj || !target) co_return;
  const double start = engine::Time::time();
  const glm::vec3 from = obj->GetTransform().Position();
  const glm::quat fromRotation = obj->GetTransform().Rotation();
  // With time zero or less the loop is skipped: the object is placed on the target and the
  // callback runs in the first step, with no turn.
  for (double elapsed = 0.0; elapsed < time;) {
    elapsed = engine::Time::time() - start;
    const float f = Fraction(elapsed, time);
    engine::Transform& t = obj->GetTransform();
    const engine::Transform& goal = target->GetTransform();
    // The start stays fixed while the goal is read anew. From 0 towards 10 with offset 2, f = 0.25
    // gives 3; if the target has moved to 20 by f = 0.5, the result is 11.
    const glm::vec3 position = from + (goal.Position() + offset - from) * f;
    if (turn)
      t.SetPositionAndRotation(position, TransformExtensions::Nlerp(fromRotation, goal.Rotation(), f));
    else
      t.SetPosition(position);
    co_await engine::NextFrame();
    // Must come before the next use of either reference, including the final placement after the
    // loop.
    if (!obj || !target) co_return;
  }
  obj->GetTransform().SetPosition(target->GetTransform().Position() + offset);
  Run(callback);
}
}  // namespace

// All starters end here, directly or through another overload. Without an owner the routine is not
// started, so its callback does not run.
void GenericCoroutines::StartOn(const OwnerRef& owner, engine::Routine routine) {
  if (engine::Behaviour* host = owner.Get()) engine::StartRoutine(*host, std::move(routine));
}

// ---- starters ----

void GenericCoroutines::DoAfterTime(float time, Action effect, OwnerRef owner) {
  StartOn(owner, DoAfterTimeCoroutine(time, std::move(effect)));
}
void GenericCoroutines::DoAfterRealTime(float time, Action effect, OwnerRef owner) {
  StartOn(owner, DoAfterRealTimeCoroutine(time, std::move(effect)));
}
void GenericCoroutines::Interpolate(ObjectRef obj, float time, Action callback, OwnerRef owner,
                                    std::vector<glm::vec3> points) {
  StartOn(owner, InterpolateCoroutine(obj, time, std::move(callback), std::move(points)));
}
void GenericCoroutines::Interpolate(ObjectRef obj, float time, Action callback, OwnerRef owner,
                                    const std::vector<engine::Object*>& points) {
  std::vector<glm::vec3> positions;
  positions.reserve(points.size());
  // Null entries are left out, which shortens the curve's control list. If none remain, the
  // builder gets an empty list and ends without the callback.
  for (const engine::Object* p : points)
    if (p) positions.push_back(p->GetTransform().Position());
  Interpolate(obj, time, std::move(callback), owner, std::move(positions));
}
void GenericCoroutines::MoveTo(ObjectRef obj, float time, ObjectRef target, glm::vec3 offset, Action callback,
                               OwnerRef owner) {
  StartOn(owner, MoveToCoroutine(obj, time, target, offset, std::move(callback)));
}
void GenericCoroutines::MoveTo(ObjectRef obj, float time, ObjectRef target, Action callback, OwnerRef owner) {
  MoveTo(obj, time, target, glm::vec3(0.0f), std::move(callback), owner);
}
void GenericCoroutines::MoveAndRotateTo(ObjectRef obj, float time, ObjectRef target, Action callback, OwnerRef owner) {
  // This starter has no offset parameter; the builder and the wrapper do take one.
  StartOn(owner, MoveAndRotateToCoroutine(obj, time, target, glm::vec3(0.0f), std::move(callback)));
}

// ---- builders ----

// The engine's timer queue waits exactly "until clock >= start + seconds", and costs nothing
// per frame while it sleeps; zero or less ends at the first step.
engine::Routine GenericCoroutines::WaitForSecondsCoroutine(float seconds) {
  if (seconds > 0.0f) co_await engine::Seconds(seconds);
}

engine::Routine GenericCoroutines::WaitForSecondsRealtimeCoroutine(float seconds) {
  if (seconds > 0.0f) co_await engine::RealSeconds(seconds);
}

// Parameters are taken by value because the routine's frame outlives the call; a reference to a
// caller's temporary would dangle after the first wait.
engine::Routine GenericCoroutines::DoAfterTimeCoroutine(float time, Action effect) {
  co_await WaitForSecondsCoroutine(time);
  Run(effect);
}

engine::Routine GenericCoroutines::DoAfterRealTimeCoroutine(float time, Action effect) {
  co_await WaitForSecondsRealtimeCoroutine(time);
  Run(effect);
}

engine::Routine GenericCoroutines::MoveToCoroutine(ObjectRef obj, float time, ObjectRef target, glm::vec3 offset,
                                                   Action callback) {
  // A plain function that hands on FollowTarget's routine, so it adds no nesting level of its own.
  return FollowTarget(obj, time, target, offset, std::move(callback), false);
}

engine::Routine GenericCoroutines::MoveAndRotateToCoroutine(ObjectRef obj, float time, ObjectRef target,
                                                            glm::vec3 offset, Action callback) {
  return FollowTarget(obj, time, target, offset, std::move(callback), true);
}

// Evaluates the curve by repeated interpolation between neighbouring points (de Casteljau). In one
// dimension, from 0 with points 8 and 4 at f = 0.5, the first level gives 4 and 6, and the last
// blend gives 5. A single point gives a straight line.
engine::Routine GenericCoroutines::InterpolateCoroutine(ObjectRef obj, float time, Action callback,
                                                        std::vector<glm::vec3> points) {
  // Written as a negated comparison so that a NaN time also ends here. The checks also guarantee n
  // >= 1, which the level indexing below relies on.
  if (points.empty() || !(time > 0.0f) || !obj) co_return;
  // levels[0] is the control list P0..Pn; level k holds n + 1 - k points; all made once.
  const std::size_t n = points.size();
  std::vector<std::vector<glm::vec3>> levels(n);
  levels[0].reserve(n + 1);
  levels[0].push_back(obj->GetTransform().Position());
  levels[0].insert(levels[0].end(), points.begin(), points.end());
  // Sized once so that the steps overwrite in place without allocating. For n = 3 the levels hold
  // 4, 3 and 2 points.
  for (std::size_t k = 1; k < n; ++k) levels[k].resize(n + 1 - k);
  const double start = engine::Time::time();
  for (double elapsed = 0.0; elapsed < time;) {
    elapsed = engine::Time::time() - start;
    const float f = Fraction(elapsed, time);
    // Level 0 is only read, so the control points survive every step. Level k has one point more
    // than level k + 1, which keeps j + 1 in range.
    for (std::size_t k = 0; k + 1 < n; ++k)
      for (std::size_t j = 0; j < levels[k + 1].size(); ++j)
        levels[k + 1][j] = levels[k][j] + (levels[k][j + 1] - levels[k][j]) * f;
    // The last level holds exactly two points; blending them gives the position on the curve.
    const std::vector<glm::vec3>& last = levels[n - 1];
    obj->GetTransform().SetPosition(last[0] + (last[1] - last[0]) * f);
    co_await engine::NextFrame();
    if (!obj) co_return;
  }
  // Places the object on the stored last control point itself, so rounding in the blends leaves no
  // trace.
  obj->GetTransform().SetPosition(levels[0][n]);
  Run(callback);
}

// ---- wrappers: one nesting level deeper than the builders ----

engine::Routine GenericCoroutines::DoAfterTime(float time, Action effect) {
  co_await DoAfterTimeCoroutine(time, std::move(effect));
}
engine::Routine GenericCoroutines::DoAfterRealTime(float time, Action effect) {
  co_await DoAfterRealTimeCoroutine(time, std::move(effect));
}
engine::Routine GenericCoroutines::MoveTo(ObjectRef obj, float time, ObjectRef target, glm::vec3 offset,
                                          Action callback) {
  co_await MoveToCoroutine(obj, time, target, offset, std::move(callback));
}
// The offset shifts only the position; the rotation aimed for is the target's own.
engine::Routine GenericCoroutines::MoveAndRotateTo(ObjectRef obj, float time, ObjectRef target, glm::vec3 offset,
                                                   Action callback) {
  co_await MoveAndRotateToCoroutine(obj, time, target, offset, std::move(callback));
}
// An awaiting caller also continues when the curve ends early, so only the callback shows that the
// end was reached.
engine::Routine GenericCoroutines::Interpolate(ObjectRef obj, float time, Action callback,
                                               std::vector<glm::vec3> points) {
  co_await InterpolateCoroutine(obj, time, std::move(callback), std::move(points));
}
engine::Routine GenericCoroutines::WaitForSeconds(float seconds) { co_await WaitForSecondsCoroutine(seconds); }
engine::Routine GenericCoroutines::WaitForSecondsRealtime(float seconds) {
  co_await WaitForSecondsRealtimeCoroutine(seconds);
}

}  // namespace KobResources::KobUtils
