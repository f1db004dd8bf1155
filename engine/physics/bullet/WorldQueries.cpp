/*
 * Answers sphere casts, ray casts and sphere overlaps by giving Bullet short-lived shapes and
 * callbacks and returning what they gather as Hit values. A sphere cast overlaps the start,
 * sweeps, then sorts. The overlap must come first, since the sweep callback leaves alone the
 * bodies already in the list.
 */
#include "engine/physics/bullet/WorldQueries.h"

#include <algorithm>
#include <tuple>

#include "engine/physics/bullet/OverlapCallback.h"
#include "engine/physics/bullet/RayCallback.h"
#include "engine/physics/bullet/SweepAllCallback.h"

namespace engine {
namespace {

btTransform At(glm::vec3 p) { return btTransform(btQuaternion::getIdentity(), ToBt(p)); }

bool Nearer(const Hit& a, const Hit& b) { return std::tie(a.distance, a.body) < std::tie(b.distance, b.body); }

}  // namespace

void WorldQueries::SphereCast(glm::vec3 origin, float radius, glm::vec3 dir, float maxDistance, QueryFilter filter,
                              std::vector<Hit>& out) const {
  out.clear();
  // Bullet's sweep reports a body touched at the start only when moving into it; checking the
  // start explicitly makes every such body a hit at distance 0.
  OverlapSphere(origin, radius, filter, out);
  for (Hit& h : out) {
    // A start contact without a normal gets one facing against the motion, so callers needn't
    // handle a zero vector.
    if (h.normal == glm::vec3(0.0f)) h.normal = -dir;
  }
  if (maxDistance > 0.0f) {
    btSphereShape sphere(radius);
    SweepAllCallback sweep(bodies_, filter, origin, radius, dir, maxDistance, out);
    // The end lies exactly maxDistance along dir, which lets the callback turn a hit fraction back
    // into a distance.
    World().convexSweepTest(&sphere, At(origin), At(origin + dir * maxDistance), sweep, 0.0f);
  }
  std::sort(out.begin(), out.end(), Nearer);
}

bool WorldQueries::Raycast(glm::vec3 origin, glm::vec3 dir, float maxDistance, QueryFilter filter, Hit& out) const {
  const btVector3 from = ToBt(origin);
  const btVector3 to = ToBt(origin + dir * maxDistance);
  RayCallback ray(from, to, filter);
  World().rayTest(from, to, ray);
  // A miss leaves out as the caller passed it.
  if (!ray.hasHit()) return false;
  // With dir of unit length, a fraction of 0.25 over 40 units is a distance of 10.
  out = MakeHit(bodies_, *ray.m_collisionObject, ray.m_closestHitFraction * maxDistance, ray.m_hitPointWorld,
                ray.m_hitNormalWorld);
  return true;
}

void WorldQueries::OverlapSphere(glm::vec3 center, float radius, QueryFilter filter, std::vector<Hit>& out) const {
  btSphereShape sphere(radius);
  // The probe is never added to the world; it and its shape only need to outlive the contactTest
  // call.
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(At(center));
  OverlapCallback overlap(bodies_, filter, probe, out);
  World().contactTest(&probe, overlap);
}

}  // namespace engine
