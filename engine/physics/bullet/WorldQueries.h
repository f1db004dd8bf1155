#pragma once
// Sphere casts, ray casts and sphere overlaps against a Bullet world. Arguments are checked by
// the caller; directions arrive normalised and distances capped.
#include <btBulletCollisionCommon.h>

#include <vector>

#include "engine/physics/bullet/QueryFilter.h"

namespace engine {

class WorldQueries {
 public:
  WorldQueries(const btCollisionWorld& world, const BodyTable& bodies) : world_(world), bodies_(bodies) {}

  // Replaces out with the hits, nearest first (ties by body id, so results are repeatable).
  void SphereCast(glm::vec3 origin, float radius, glm::vec3 dir, float maxDistance, QueryFilter filter,
                  std::vector<Hit>& out) const;
  bool Raycast(glm::vec3 origin, glm::vec3 dir, float maxDistance, QueryFilter filter, Hit& out) const;
  // Appends one hit per touching body.
  void OverlapSphere(glm::vec3 center, float radius, QueryFilter filter, std::vector<Hit>& out) const;

 private:
  btCollisionWorld& World() const { return const_cast<btCollisionWorld&>(world_); }

  const btCollisionWorld& world_;
  const BodyTable& bodies_;
};

}  // namespace engine
