#pragma once
// The state behind PhysicsWorld. Member order is teardown order in reverse: shapes outlive the
// Bullet world, which outlives the bodies (the destructor takes every body out first).
#include <vector>

#include "engine/physics/LayerMatrix.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/TriggerTracker.h"
#include "engine/physics/bullet/BodyTable.h"
#include "engine/physics/bullet/BulletWorld.h"
#include "engine/physics/bullet/ShapeCache.h"
#include "engine/physics/bullet/WorldQueries.h"

namespace engine {

struct PhysicsWorld::Impl {
  Impl();
  ~Impl();

  // Takes the body out of Bullet, re-applies its settings (and a new shape, when given) and puts
  // it back, so pairs, filters and bounds are all rebuilt from the new settings.
  void Rebuild(BodySlot& slot, ShapeCache::Entry* newShape = nullptr);
  void RemoveFromWorld(BodyId id, BodySlot& slot);
  // Moves a body; a kinematic one sweeps from its last pose unless teleported.
  void Place(BodyId id, glm::vec3 position, glm::quat rotation, bool teleport);
  void CollectTriggerPairs();
  btVector3 BtGravity() { return bullet.World().getGravity(); }

  LayerMatrix layers;
  ShapeCache shapes;
  BulletWorld bullet{layers};
  BodyTable bodies;
  TriggerTracker triggers;
  WorldQueries queries{bullet.World(), bodies};
  mutable std::vector<Hit> scratch;  // SphereCastNonAlloc's working list, reused
};

}  // namespace engine
