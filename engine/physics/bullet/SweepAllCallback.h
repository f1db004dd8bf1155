#pragma once
// Gathers every body a swept sphere meets, the nearest contact of each. Bullet reports the
// children of a compound one after another, so merging with the last hit is enough.
#include <btBulletCollisionCommon.h>

#include <span>
#include <vector>

#include "engine/physics/bullet/QueryFilter.h"

namespace engine {

class SweepAllCallback : public btCollisionWorld::ConvexResultCallback {
 public:
  // Hits already in out (the bodies touched at the start) are kept and not swept again.
  SweepAllCallback(const BodyTable& bodies, QueryFilter filter, float maxDistance, std::vector<Hit>& out);

  bool needsCollision(btBroadphaseProxy* proxy) const override;
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override;

 private:
  const BodyTable& bodies_;
  QueryFilter filter_;
  float maxDistance_;
  std::vector<Hit>& out_;
  std::size_t startHits_;
};

}  // namespace engine
