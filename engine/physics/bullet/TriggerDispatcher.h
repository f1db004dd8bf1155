#pragma once
// Bullet skips the narrowphase for pairs whose bodies both sleep, which would leave a trigger's
// contact manifold stale. Trigger pairs always run, so their manifolds can be cleared after each
// step and hold only that step's exact contacts.
#include <btBulletCollisionCommon.h>

#include "engine/physics/bullet/PairRules.h"

namespace engine {

class TriggerDispatcher : public btCollisionDispatcher {
 public:
  using btCollisionDispatcher::btCollisionDispatcher;

  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
    if (IsTriggerObject(*a) || IsTriggerObject(*b)) return true;
    return btCollisionDispatcher::needsCollision(a, b);
  }
};

}  // namespace engine
