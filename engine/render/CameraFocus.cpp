/*
 * Computes a look-point shift and a viewing distance that keep a subject and a focus in view, and
 * eases both from frame to frame. Frame picks the targets, from FramingMath when a focus is set
 * and from the camera's own pose otherwise, then snaps or eases the stored values and rebuilds the
 * pose from them. The frame counter decides between the two.
 */
#include "engine/render/CameraFocus.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/FramingMath.h"

namespace engine {
namespace {

constexpr float kNearDepth = 1.0f;  // units in front of the camera a framed point keeps at least

float Size(float v) { return std::abs(v); }
float Size(glm::vec3 v) { return glm::length(v); }

// One frame of a critically damped spring from `current` towards `target` (settling in about
// smoothTime), its step capped at maxStep; `velocity` carries over between frames.
template <class V>
V Damp(V current, V target, V& velocity, float smoothTime, float maxStep, float dt) {
  const float omega = 2.0f / smoothTime;
  const float x = omega * dt;
  // Approximates exp(-x) without overshooting on long frames. With smoothTime 0.5 and dt 0.1,
  // omega is 4, x is 0.4 and decay about 0.67.
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const V change = current - target;
  const V pull = (velocity + omega * change) * dt;
  velocity = (velocity - omega * pull) * decay;
  V next = target + (change + pull) * decay;
  const float step = Size(next - current);
  if (step > maxStep) {
    next = current + (next - current) * (maxStep / step);
    // The velocity is reset to the step really taken; otherwise the spring would carry on with a
    // speed the cap refused.
    velocity = (next - current) / dt;
  }
  return next;
}

}  // namespace

std::string CameraFocus::Validate() const {
  // The last test also forces areaMax above areaMin on both axes.
  const bool inView = glm::all(glm::greaterThanEqual(areaMin, glm::vec2(0.0f))) &&
                      glm::all(glm::lessThanEqual(areaMax, glm::vec2(1.0f))) &&
                      glm::all(glm::greaterThan(areaMax - areaMin, glm::vec2(0.05f)));
  if (!inView) return "areaMin and areaMax must lie in 0..1 with areaMax at least 0.05 beyond areaMin";
  // The negated comparisons here and below reject NaN as well, which a plain "less than" test
  // would let through.
  if (!(subjectHeight >= 0.0f)) return "subjectHeight must not be negative";
  if (!(maxPullBack >= 1.0f)) return "maxPullBack must be at least 1";
  if (!(preferredShift >= 0.0f && preferredShift <= 1.0f)) return "preferredShift must be between 0 and 1";
  if (!(smoothTime > 0.0f)) return "smoothTime must be above 0 seconds";
  if (!(maxSpeed > 0.0f)) return "maxSpeed must be above 0 units per second";
  return {};
}

void CameraFocus::SetFocus(glm::vec3 worldPoint) {
  hasFocus_ = true;
  focus_ = worldPoint;
}

// The eased shift and distance are kept, so the next Frame starts its way back from the current
// view.
void CameraFocus::ClearFocus() { hasFocus_ = false; }

CameraPose CameraFocus::Frame(const CameraPose& own, glm::vec3 lookPoint, glm::vec3 subject, float dt, float aspect) {
  const float ownDistance = glm::length(lookPoint - own.position);
  // These defaults reproduce the camera's own position when it looks straight at lookPoint, so
  // easing to them undoes the framing.
  glm::vec3 shiftTarget(0.0f);
  float distanceTarget = ownDistance;
  if (hasFocus_) {
    const FramingLens lens{own.rotation, own.fieldOfView, aspect, areaMin, areaMax, kNearDepth};
    const Framing f = FramingMath::FrameTwo(lens, lookPoint, {subject, subjectHeight, focus_}, preferredShift,
                                            ownDistance, ownDistance * maxPullBack);
    shiftTarget = f.shift * FramingMath::Way(subject, focus_);
    distanceTarget = f.distance;
  }
  const long frame = GetObject().GetWorld()->Clock().frameCount;
  // After a last frame of 10, frame 12 snaps to the targets, 11 eases, and a second call in 10
  // reuses the stored values so the spring doesn't advance twice. The initial -2 makes frame 0
  // snap.
  if (frame != lastFrame_ && frame != lastFrame_ + 1) {
    shift_ = shiftTarget;
    distance_ = distanceTarget;
    shiftVelocity_ = glm::vec3(0.0f);
    distanceVelocity_ = 0.0f;
  } else if (frame == lastFrame_ + 1 && dt > 0.0f) {
    Ease(shiftTarget, distanceTarget, dt);
  }
  lastFrame_ = frame;
  const glm::vec3 forward = own.rotation * glm::vec3(0.0f, 0.0f, 1.0f);
  return {lookPoint + shift_ - forward * distance_, own.rotation, own.fieldOfView};
}

void CameraFocus::Ease(glm::vec3 shiftTarget, float distanceTarget, float dt) {
  // At 30 units per second and dt 0.02 the cap is 0.6 units, applied to the shift's length and to
  // the distance separately.
  const float maxStep = maxSpeed * dt;
  shift_ = Damp(shift_, shiftTarget, shiftVelocity_, smoothTime, maxStep, dt);
  distance_ = Damp(distance_, distanceTarget, distanceVelocity_, smoothTime, maxStep, dt);
}

ORVANE_REGISTER_COMPONENT(CameraFocus);

}  // namespace engine
