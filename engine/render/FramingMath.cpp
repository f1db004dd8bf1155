#include "engine/render/FramingMath.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

constexpr int kSearchSteps = 32;  // halvings of the distance range: far below a millimetre

// Narrows `span` to the t with a + b * t <= 0.
void Limit(FramingMath::Span& span, float a, float b) {
  constexpr float kFlat = 1e-9f;
  if (std::abs(b) < kFlat) {
    if (a > 0.0f) span = {1.0f, 0.0f};
    return;
  }
  if (b > 0.0f)
    span.hi = std::min(span.hi, -a / b);
  else
    span.lo = std::max(span.lo, -a / b);
}

FramingMath::Span Meet(FramingMath::Span a, FramingMath::Span b) {
  return {std::max(a.lo, b.lo), std::min(a.hi, b.hi)};
}

// The shifts, within the whole way, that keep the subject (foot and top) in at `distance`.
FramingMath::Span Subject(const FramingLens& lens, glm::vec3 look, glm::vec3 way, float distance,
                          const FramingPair& pair) {
  const glm::vec3 top = pair.subject + glm::vec3(0.0f, pair.subjectHeight, 0.0f);
  return Meet(Meet(FramingMath::ShiftsKeeping(lens, look, way, distance, pair.subject),
                   FramingMath::ShiftsKeeping(lens, look, way, distance, top)),
              {0.0f, 1.0f});
}

// The same with the focus kept in as well.
FramingMath::Span Both(const FramingLens& lens, glm::vec3 look, glm::vec3 way, float distance,
                       const FramingPair& pair) {
  return Meet(Subject(lens, look, way, distance, pair),
              FramingMath::ShiftsKeeping(lens, look, way, distance, pair.focus));
}

}  // namespace

glm::vec3 FramingMath::Way(glm::vec3 subject, glm::vec3 focus) {
  return {focus.x - subject.x, 0.0f, focus.z - subject.z};
}

// In camera axes the point sits at p - t * w from the look point and distance + p.z - t * w.z in
// front of the camera; each side of the area is one linear bound on t.
FramingMath::Span FramingMath::ShiftsKeeping(const FramingLens& lens, glm::vec3 look, glm::vec3 way, float distance,
                                             glm::vec3 point) {
  const glm::quat toCamera = glm::inverse(lens.rotation);
  const glm::vec3 p = toCamera * (point - look);
  const glm::vec3 w = toCamera * way;
  const float halfY = std::tan(glm::radians(lens.fieldOfView) * 0.5f);
  const glm::vec2 half(halfY * lens.aspect, halfY);
  // Slopes of the area's sides: x / depth and y / depth on them.
  const glm::vec2 lo = (2.0f * lens.areaMin - 1.0f) * half;
  const glm::vec2 hi = (2.0f * lens.areaMax - 1.0f) * half;
  const float depth = p.z + distance;
  Span span{-std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()};
  for (int axis = 0; axis < 2; ++axis) {
    Limit(span, p[axis] - hi[axis] * depth, -w[axis] + hi[axis] * w.z);
    Limit(span, lo[axis] * depth - p[axis], w[axis] - lo[axis] * w.z);
  }
  Limit(span, lens.nearDepth - depth, w.z);
  return span;
}

Framing FramingMath::FrameTwo(const FramingLens& lens, glm::vec3 look, const FramingPair& pair, float preferredShift,
                              float minDistance, float maxDistance) {
  const glm::vec3 way = Way(pair.subject, pair.focus);
  maxDistance = std::max(maxDistance, minDistance);
  if (Both(lens, look, way, maxDistance, pair).Empty()) {
    const Span keep = Subject(lens, look, way, maxDistance, pair);
    return {keep.Empty() ? 0.0f : keep.hi, maxDistance, false};
  }
  float near = minDistance, far = maxDistance;
  if (!Both(lens, look, way, near, pair).Empty()) {
    far = near;
  } else {
    for (int i = 0; i < kSearchSteps; ++i) {
      const float mid = 0.5f * (near + far);
      (Both(lens, look, way, mid, pair).Empty() ? near : far) = mid;
    }
  }
  const Span both = Both(lens, look, way, far, pair);
  return {std::clamp(preferredShift, both.lo, both.hi), far, true};
}

}  // namespace engine
