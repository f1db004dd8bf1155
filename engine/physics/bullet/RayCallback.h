#pragma once
// Bullet's closest-hit ray callback, seeing only the bodies a QueryFilter accepts.
#include <btBulletCollisionCommon.h>

#include "engine/physics/bullet/QueryFilter.h"

namespace engine {

class RayCallback : public btCollisionWorld::ClosestRayResultCallback {
 public:
  RayCallback(const btVector3& from, const btVector3& to, QueryFilter filter)
      : ClosestRayResultCallback(from, to), filter_(filter) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override { return filter_.Accepts(proxy); }

 private:
  QueryFilter filter_;
};

}  // namespace engine
