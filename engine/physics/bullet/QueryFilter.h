#pragma once
// Which bodies a query sees, and how a Bullet result becomes a Hit.
#include <btBulletCollisionCommon.h>

#include <cstdint>

#include "engine/physics/Hit.h"
#include "engine/physics/bullet/BodyTable.h"
#include "engine/physics/bullet/BulletConvert.h"
#include "engine/physics/bullet/PairRules.h"

namespace engine {

struct QueryFilter {
  std::uint32_t layerMask = ~0u;
  bool includeTriggers = false;

  bool Accepts(const btCollisionObject& o) const {
    return ((layerMask >> LayerOf(o)) & 1u) != 0 && (includeTriggers || !IsTriggerObject(o));
  }
  bool Accepts(const btBroadphaseProxy* proxy) const {
    return Accepts(*static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
};

// A degenerate normal (shapes whose centres coincide) comes out as zero for the caller to replace.
inline Hit MakeHit(const BodyTable& bodies, const btCollisionObject& o, float distance, const btVector3& point,
                   const btVector3& normal) {
  const btScalar len2 = normal.length2();
  const btVector3 unit = len2 > 1e-12f ? normal / btSqrt(len2) : btVector3(0.0f, 0.0f, 0.0f);
  return {bodies.IdOf(o), bodies.SlotOf(o).desc.userId, distance, ToGlm(point), ToGlm(unit)};
}

}  // namespace engine
