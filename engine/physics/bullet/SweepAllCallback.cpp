/*
 * Collects the bodies a moving sphere meets into a caller's vector, from two sources.
 * needsCollision filters candidates and sweeps plain boxes on the spot, while addSingleResult
 * receives the contacts Bullet finds for the other shapes. Both append behind the entries the
 * vector held at construction, and startHits_ marks that boundary.
 */
#include "engine/physics/bullet/SweepAllCallback.h"

#include <algorithm>

#include "engine/physics/bullet/SphereBoxSweep.h"

namespace engine {

SweepAllCallback::SweepAllCallback(const BodyTable& bodies, QueryFilter filter, glm::vec3 origin, float radius,
                                   glm::vec3 dir, float maxDistance, std::vector<Hit>& out)
    : bodies_(bodies),
      filter_(filter),
      origin_(origin),
      radius_(radius),
      dir_(dir),
      maxDistance_(maxDistance),
      out_(out),
      startHits_(out.size()) {}

bool SweepAllCallback::needsCollision(btBroadphaseProxy* proxy) const {
  if (!filter_.Accepts(proxy)) return false;
  const auto& object = *static_cast<const btCollisionObject*>(proxy->m_clientObject);
  const BodyId id = bodies_.IdOf(object);
  // Computed afresh on each call, because an append may move the vector's storage and invalidate
  // older iterators.
  const auto start = out_.begin() + static_cast<std::ptrdiff_t>(startHits_);
  if (std::any_of(out_.begin(), start, [id](const Hit& h) { return h.body == id; })) return false;
  const btCollisionShape* shape = object.getCollisionShape();
  // A box inside a compound reports the compound's type here, so it still goes through Bullet's
  // sweep.
  if (shape->getShapeType() != BOX_SHAPE_PROXYTYPE) return true;
  SweepBox(object, *static_cast<const btBoxShape*>(shape));
  return false;
}

void SweepAllCallback::SweepBox(const btCollisionObject& object, const btBoxShape& box) const {
  const btTransform& pose = object.getWorldTransform();
  // The margin travels separately, so the half extents must exclude it or it would count twice.
  const SweptBox swept{ToGlm(pose.getOrigin()), ToGlm(pose.getRotation()), ToGlm(box.getHalfExtentsWithoutMargin()),
                       box.getMargin()};
  SphereBoxHit hit;
  if (SweepSphereBox(origin_, dir_, maxDistance_, radius_, swept, hit))
    out_.push_back(MakeHit(bodies_, object, hit.distance, ToBt(hit.point), ToBt(hit.normal)));
}

btScalar SweepAllCallback::addSingleResult(btCollisionWorld::LocalConvexResult& result, bool) {
  const Hit hit = MakeHit(bodies_, *result.m_hitCollisionObject, result.m_hitFraction * maxDistance_,
                          result.m_hitPointLocal, result.m_hitNormalLocal);
  // The size check keeps a start hit from being merged into. Contacts of one body at 4 and then 3
  // leave a single hit at 3.
  if (out_.size() > startHits_ && out_.back().body == hit.body) {
    if (hit.distance < out_.back().distance) out_.back() = hit;
  } else {
    out_.push_back(hit);
  }
  return m_closestHitFraction;  // stays 1: every hit along the way is wanted
}

}  // namespace engine
