/*
 * Turns the contact points Bullet reports for one query object into hits at distance 0, appended
 * to the caller's list. A point is dropped when it is too far away or its body already has a hit.
 */
#include "engine/physics/bullet/OverlapCallback.h"

#include <algorithm>

#include "engine/physics/PhysicsWorld.h"

namespace engine {

// Hits already in out lie before firstHit_ and do not count as duplicates.
OverlapCallback::OverlapCallback(const BodyTable& bodies, QueryFilter filter, const btCollisionObject& query,
                                 std::vector<Hit>& out)
    : bodies_(bodies), filter_(filter), query_(query), out_(out), firstHit_(out.size()) {}

btScalar OverlapCallback::addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                                          const btCollisionObjectWrapper* b, int, int) {
  // A positive distance is a gap; Bullet can report points before the shapes meet.
  if (point.getDistance() > PhysicsWorld::kTouchTolerance) return 0.0f;
  // Bullet's normal points from B to A; the hit's normal must face the query object.
  const bool otherIsA = a->getCollisionObject() != &query_;
  const btCollisionObject& other = *(otherIsA ? a : b)->getCollisionObject();
  const BodyId id = bodies_.IdOf(other);
  // The first accepted point of a body wins, even if a later one is deeper.
  if (AlreadyHit(id)) return 0.0f;
  const btVector3 normal = otherIsA ? -point.m_normalWorldOnB : point.m_normalWorldOnB;
  const btVector3& onOther = otherIsA ? point.getPositionWorldOnA() : point.getPositionWorldOnB();
  out_.push_back(MakeHit(bodies_, other, 0.0f, onOther, normal));
  return 0.0f;
}

bool OverlapCallback::AlreadyHit(BodyId id) const {
  return std::any_of(out_.begin() + static_cast<std::ptrdiff_t>(firstHit_), out_.end(),
                     [id](const Hit& h) { return h.body == id; });
}

}  // namespace engine
