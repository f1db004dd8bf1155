/*
 * Collects hits during one convex sweep. needsCollision leaves out bodies found before the sweep
 * began, then addSingleResult appends a hit or improves the last one.
 */
#include "engine/physics/bullet/SweepAllCallback.h"

#include <algorithm>

namespace engine {

SweepAllCallback::SweepAllCallback(const BodyTable& bodies, QueryFilter filter, float maxDistance,
                                   std::vector<Hit>& out)
    : bodies_(bodies), filter_(filter), maxDistance_(maxDistance), out_(out), startHits_(out.size()) {}

bool SweepAllCallback::needsCollision(btBroadphaseProxy* proxy) const {
  if (!filter_.Accepts(proxy)) return false;
  const BodyId id = bodies_.IdOf(*static_cast<const btCollisionObject*>(proxy->m_clientObject));
  // Kept as a count, not an iterator, because push_back may move the storage.
  const auto start = out_.begin() + static_cast<std::ptrdiff_t>(startHits_);
  return std::none_of(out_.begin(), start, [id](const Hit& h) { return h.body == id; });
}

btScalar SweepAllCallback::addSingleResult(btCollisionWorld::LocalConvexResult& result, bool) {
  // The fraction runs from 0 to 1 along the sweep: 0.25 of 8 units is distance 2.
  const Hit hit = MakeHit(bodies_, *result.m_hitCollisionObject, result.m_hitFraction * maxDistance_,
                          result.m_hitPointLocal, result.m_hitNormalLocal);
  // The size test protects back() on an empty list and leaves the start hits alone.
  if (out_.size() > startHits_ && out_.back().body == hit.body) {
    if (hit.distance < out_.back().distance) out_.back() = hit;
  } else {
    out_.push_back(hit);
  }
  return m_closestHitFraction;  // stays 1: every hit along the way is wanted
}

}  // namespace engine
