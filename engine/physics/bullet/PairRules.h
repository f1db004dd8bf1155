#pragma once
// Which body pairs the broadphase keeps. Rejecting a pair here is the cheapest possible cull:
// no narrowphase, no manifold, no trigger bookkeeping.
#include <btBulletCollisionCommon.h>

#include "engine/physics/LayerMatrix.h"

namespace engine {

// A body's layer lives in the Bullet object's second user index; its slot in the first.
inline int LayerOf(const btCollisionObject& o) { return o.getUserIndex2(); }
inline bool IsTriggerObject(const btCollisionObject& o) { return !o.hasContactResponse(); }
inline bool IsDynamicObject(const btCollisionObject& o) { return !o.isStaticOrKinematicObject(); }

// Two static bodies never interact; neither do two triggers. Without a dynamic body a pair only
// matters when one side is a trigger (a kinematic body entering a static zone). Then the layers decide.
inline bool PairWanted(const btCollisionObject& a, const btCollisionObject& b, const LayerMatrix& layers) {
  if (a.isStaticObject() && b.isStaticObject()) return false;
  const bool ta = IsTriggerObject(a);
  const bool tb = IsTriggerObject(b);
  if (ta && tb) return false;
  if (!IsDynamicObject(a) && !IsDynamicObject(b) && !ta && !tb) return false;
  return layers.Collide(LayerOf(a), LayerOf(b));
}

class PairFilter : public btOverlapFilterCallback {
 public:
  explicit PairFilter(const LayerMatrix& layers) : layers_(layers) {}

  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    return PairWanted(*static_cast<const btCollisionObject*>(p0->m_clientObject),
                      *static_cast<const btCollisionObject*>(p1->m_clientObject), layers_);
  }

 private:
  const LayerMatrix& layers_;
};

}  // namespace engine
