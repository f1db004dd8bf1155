#include "engine/physics/bullet/PhysicsWorldImpl.h"

#include "engine/physics/bullet/BodyConfig.h"
#include "engine/physics/bullet/BulletConvert.h"

namespace engine {

PhysicsWorld::Impl::Impl() = default;

PhysicsWorld::Impl::~Impl() {
  for (BodySlot& s : bodies.Slots()) {
    if (s.alive && s.enabled) bullet.Remove(*s.body);
  }
}

void PhysicsWorld::Impl::Rebuild(BodySlot& slot, ShapeCache::Entry* newShape) {
  if (slot.enabled) {
    bullet.WakeAround(*slot.body);
    bullet.Remove(*slot.body);
  }
  if (newShape != nullptr) {
    slot.body->setCollisionShape(ShapeCache::Shape(newShape));
    shapes.Release(slot.shape);
    slot.shape = newShape;
  }
  if (slot.desc.motion != Motion::Static && !slot.Rigid()) slot.body = MakeRigid(*slot.body);
  ConfigureBody(*slot.body, slot.desc, BtGravity());
  if (slot.enabled) {
    bullet.Add(*slot.body);
    bullet.WakeAround(*slot.body);
  }
}

void PhysicsWorld::Impl::RemoveFromWorld(BodyId id, BodySlot& slot) {
  if (!slot.enabled) return;
  bullet.WakeAround(*slot.body);
  bullet.Remove(*slot.body);
  triggers.RemoveBody(id);
}

void PhysicsWorld::Impl::Place(BodyId id, glm::vec3 position, glm::quat rotation, bool teleport) {
  BodySlot* s = bodies.Find(id);
  if (s == nullptr) return;
  const Motion motion = s->desc.motion;
  btCollisionObject& body = *s->body;
  if (s->enabled && motion == Motion::Static) bullet.WakeAround(body);
  const btTransform t = ToBt(position, rotation);
  body.setWorldTransform(t);
  // A kinematic body keeps its previous pose as the interpolation start: Bullet derives the
  // velocity that pushes dynamic bodies from the difference.
  if (motion != Motion::Kinematic || teleport) body.setInterpolationWorldTransform(t);
  if (motion == Motion::Dynamic) body.activate(true);
  if (!s->enabled) return;
  bullet.World().updateSingleAabb(&body);
  if (motion == Motion::Static)
    bullet.WakeAround(body);
  else
    bullet.MovingBoundsChanged();
}

// Bullet fills a manifold per touching pair of shapes during the step. Points closer than the
// contact-breaking threshold are kept even while the shapes are apart, so only points within the
// touch tolerance count. Trigger manifolds take part in no response, so they are emptied here:
// the next step then sees exactly that step's contacts.
void PhysicsWorld::Impl::CollectTriggerPairs() {
  btCollisionDispatcher& dispatcher = bullet.Dispatcher();
  for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
    btPersistentManifold& m = *dispatcher.getManifoldByIndexInternal(i);
    const btCollisionObject& a = *m.getBody0();
    const btCollisionObject& b = *m.getBody1();
    if (IsTriggerObject(a) == IsTriggerObject(b)) continue;
    bool touching = false;
    for (int p = 0; p < m.getNumContacts() && !touching; ++p) {
      touching = m.getContactPoint(p).getDistance() <= kTouchTolerance;
    }
    m.clearManifold();
    if (!touching) continue;
    const btCollisionObject& trigger = IsTriggerObject(a) ? a : b;
    const btCollisionObject& other = IsTriggerObject(a) ? b : a;
    triggers.Add({bodies.IdOf(trigger), bodies.IdOf(other), bodies.SlotOf(trigger).desc.userId,
                  bodies.SlotOf(other).desc.userId});
  }
}

}  // namespace engine
