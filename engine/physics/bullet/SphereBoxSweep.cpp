#include "engine/physics/bullet/SphereBoxSweep.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>

namespace engine {
namespace {

constexpr float kNever = std::numeric_limits<float>::infinity();

// Where a line from o along unit d first enters the sphere at c of radius r; kNever when it
// misses or starts inside.
float EnterSphere(glm::vec3 o, glm::vec3 d, glm::vec3 c, float r) {
  const glm::vec3 oc = o - c;
  const float b = glm::dot(d, oc);
  const float cc = glm::dot(oc, oc) - r * r;
  if (cc <= 0.0f) return kNever;
  const float h = b * b - cc;
  if (h < 0.0f || b > 0.0f) return kNever;
  return -b - std::sqrt(h);
}

// Where the line first enters the capsule around segment a-b of radius r (the cylinder or
// either end's sphere); kNever when it misses or starts inside.
float EnterCapsule(glm::vec3 o, glm::vec3 d, glm::vec3 a, glm::vec3 b, float r) {
  const glm::vec3 ba = b - a, oa = o - a;
  const float baba = glm::dot(ba, ba), bard = glm::dot(ba, d), baoa = glm::dot(ba, oa);
  const float k2 = baba - bard * bard;  // zero when the line runs along the segment
  if (k2 > 1e-9f * baba) {
    const float k1 = baba * glm::dot(oa, d) - baoa * bard;
    const float k0 = baba * glm::dot(oa, oa) - baoa * baoa - r * r * baba;
    const float h = k1 * k1 - k2 * k0;
    if (h < 0.0f) return kNever;
    const float t = (-k1 - std::sqrt(h)) / k2;
    const float y = baoa + t * bard;
    if (y > 0.0f && y < baba) return t >= 0.0f ? t : kNever;
  }
  return std::min(EnterSphere(o, d, a, r), EnterSphere(o, d, b, r));
}

glm::vec3 ClosestOnSegment(glm::vec3 p, glm::vec3 a, glm::vec3 b) {
  const glm::vec3 ba = b - a;
  const float s = glm::clamp(glm::dot(p - a, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
  return a + ba * s;
}

}  // namespace

bool SweepSphereBox(glm::vec3 origin, glm::vec3 dir, float maxDistance, float radius, const SweptBox& box,
                    SphereBoxHit& out) {
  // In the box's frame the grown box is the inner box h grown by R all round.
  const glm::quat toLocal = glm::conjugate(box.rotation);
  const glm::vec3 o = toLocal * (origin - box.centre);
  const glm::vec3 d = toLocal * dir;
  const glm::vec3 h = box.innerHalfExtents;
  const float grow = radius + box.margin;
  const glm::vec3 outer = h + glm::vec3(grow);
  const glm::vec3 nearest = glm::clamp(o, -h, h);
  if (glm::dot(o - nearest, o - nearest) <= grow * grow) return false;  // touching at the start

  // The slabs of the outer box: the flat faces lie on it, the rounded parts inside it.
  float enter = -kNever, exit = kNever;
  int axis = -1;
  for (int i = 0; i < 3; ++i) {
    if (std::abs(d[i]) < 1e-12f) {
      if (std::abs(o[i]) > outer[i]) return false;
      continue;
    }
    float t0 = (-outer[i] - o[i]) / d[i], t1 = (outer[i] - o[i]) / d[i];
    if (t0 > t1) std::swap(t0, t1);
    if (t0 > enter) {
      enter = t0;
      axis = i;
    }
    exit = std::min(exit, t1);
  }
  if (enter > exit || exit < 0.0f || enter > maxDistance) return false;

  const glm::vec3 at = o + d * std::max(enter, 0.0f);
  int beyond = 0;  // axes on which the entry lies past the inner box: 0 or 1 is a flat face
  for (int i = 0; i < 3; ++i) beyond += std::abs(at[i]) > h[i] ? 1 : 0;
  glm::vec3 centre, normal(0.0f);
  float t;
  if (beyond <= 1) {
    t = enter;
    centre = at;
    normal[axis] = at[axis] > 0.0f ? 1.0f : -1.0f;
  } else {
    // An edge or a corner: the nearest of the capsules along the inner box's twelve edges.
    t = kNever;
    glm::vec3 edgeA(0.0f), edgeB(0.0f);
    for (int i = 0; i < 3; ++i) {
      const int j = (i + 1) % 3, k = (i + 2) % 3;
      for (float sj : {-1.0f, 1.0f}) {
        for (float sk : {-1.0f, 1.0f}) {
          glm::vec3 a;
          a[i] = -h[i];
          a[j] = sj * h[j];
          a[k] = sk * h[k];
          glm::vec3 b = a;
          b[i] = h[i];
          if (const float te = EnterCapsule(o, d, a, b, grow); te < t) {
            t = te;
            edgeA = a;
            edgeB = b;
          }
        }
      }
    }
    if (t > maxDistance) return false;
    centre = o + d * t;
    normal = glm::normalize(centre - ClosestOnSegment(centre, edgeA, edgeB));
  }
  out.distance = t;
  out.normal = box.rotation * normal;
  out.point = box.centre + box.rotation * (centre - normal * radius);
  return true;
}

}  // namespace engine
