#pragma once
// Gathers every body touching a query object (within the touch tolerance), one hit per body.
#include <btBulletCollisionCommon.h>

#include <vector>

#include "engine/physics/bullet/QueryFilter.h"

namespace engine {

class OverlapCallback : public btCollisionWorld::ContactResultCallback {
 public:
  OverlapCallback(const BodyTable& bodies, QueryFilter filter, const btCollisionObject& query, std::vector<Hit>& out);

  bool needsCollision(btBroadphaseProxy* proxy) const override { return filter_.Accepts(proxy); }
  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int partA, int indexA,
                           const btCollisionObjectWrapper* b, int partB, int indexB) override;

 private:
  bool AlreadyHit(BodyId id) const;

  const BodyTable& bodies_;
  QueryFilter filter_;
  const btCollisionObject& query_;
  std::vector<Hit>& out_;
  std::size_t firstHit_;
};

}  // namespace engine
