// PhysicsWorld: stepping and trigger events.
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/bullet/PhysicsWorldImpl.h"

namespace engine {

void PhysicsWorld::Step(float dt) {
  impl_->triggers.BeginStep();
  if (!std::isfinite(dt) || dt <= 0.0f) {
    Log::Error("[Physics] Step needs a time step > 0 (got {})", dt);
    return;
  }
  // No sub-steps: the caller's fixed step is the simulation step.
  impl_->bullet.World().stepSimulation(dt, 0, dt);
  // Bullet computes bounds before it moves the bodies; queries until the next step must see the
  // bodies where they ended up. Only bodies that move can have moved: static ones are placed
  // (and their bounds refreshed) by SetPose and Teleport alone.
  btDiscreteDynamicsWorld& world = impl_->bullet.World();
  btAlignedObjectArray<btRigidBody*>& moving = world.getNonStaticRigidBodies();
  for (int i = 0; i < moving.size(); ++i)
    if (moving[i]->isActive()) world.updateSingleAabb(moving[i]);
  impl_->bullet.MovingBoundsChanged();
  impl_->CollectTriggerPairs();
  impl_->triggers.EndStep();
}

const std::vector<TriggerEvent>& PhysicsWorld::TriggerEvents() const { return impl_->triggers.Events(); }

}  // namespace engine
