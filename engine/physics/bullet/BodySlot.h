#pragma once
// Everything the world keeps about one body: the caller's settings (so any of them can be
// re-applied after a change) and the Bullet object built from them.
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
  std::unique_ptr<btRigidBody> body;
  ShapeCache::Entry* shape = nullptr;
  BodyDesc desc;  // shapes, motion and material as last set; pose lives in the Bullet body
};

}  // namespace engine
