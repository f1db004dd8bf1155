#pragma once
// Everything the world keeps about one body: the caller's settings (so any of them can be
// re-applied after a change) and the Bullet object built from them. A body made static is a plain
// collision object, half the size of a rigid body and all a body that never moves needs (a field
// of blocks is tens of thousands of them); it becomes a rigid body once it is made to move.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/BodyDesc.h"
#include "engine/physics/bullet/ShapeCache.h"

namespace engine {

struct BodySlot {
  std::uint32_t generation = 1;
  bool alive = false;
  bool enabled = true;
  std::unique_ptr<btCollisionObject> body;
  ShapeCache::Entry* shape = nullptr;
  BodyDesc desc;  // shapes, motion and material as last set; pose lives in the Bullet body

  // The body as a rigid body, or null while it is a plain (static) collision object.
  btRigidBody* Rigid() const { return btRigidBody::upcast(body.get()); }
};

}  // namespace engine
