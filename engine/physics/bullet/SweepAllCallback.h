#pragma once
// Gathers every body a swept sphere meets, the nearest contact of each. Bullet reports the
// children of a compound one after another, so merging with the last hit is enough. A body that
// is one plain box is swept here in closed form (SphereBoxSweep) and skipped by Bullet's sweep.
#include <btBulletCollisionCommon.h>

#include <span>
#include <vector>

#include "engine/physics/bullet/QueryFilter.h"

namespace engine {

class SweepAllCallback : public btCollisionWorld::ConvexResultCallback {
 public:
  // Hits already in out (the bodies touched at the start) are kept and not swept again.
  // dir: unit.
  SweepAllCallback(const BodyTable& bodies, QueryFilter filter, glm::vec3 origin, float radius, glm::vec3 dir,
                   float maxDistance, std::vector<Hit>& out);

  bool needsCollision(btBroadphaseProxy* proxy) const override;
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override;

 private:
  const BodyTable& bodies_;
  void SweepBox(const btCollisionObject& object, const btBoxShape& box) const;

  QueryFilter filter_;
  glm::vec3 origin_;
  float radius_;
  glm::vec3 dir_;
  float maxDistance_;
  std::vector<Hit>& out_;
  std::size_t startHits_;
};

}  // namespace engine
