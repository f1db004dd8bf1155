/*
 * Owns each body's settings in a slot and mirrors them into Bullet. Create checks a description,
 * fills a slot and adds the Bullet body to the world; the later calls find that slot by id and
 * return early when it is gone. Setters change the slot's desc first, then either touch the live
 * Bullet body directly (velocity, gravity) or hand the slot to Impl::Rebuild (scale, motion, mass,
 * frozen axes, layer, trigger flag). Getters read the desc or the Bullet body and fall back to a
 * neutral value. Gravity and the layer matrix are shared by all bodies, so changing them walks the
 * slots.
 */
#include "engine/physics/PhysicsWorld.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/BodyDescValidation.h"
#include "engine/physics/bullet/BodyConfig.h"
#include "engine/physics/bullet/BulletConvert.h"
#include "engine/physics/bullet/PhysicsWorldImpl.h"

namespace engine {

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}

// Defaulted here rather than in the header because unique_ptr needs the complete Impl to delete
// it.
PhysicsWorld::~PhysicsWorld() = default;

BodyId PhysicsWorld::Create(const BodyDesc& desc, std::string* error) {
  // Checked before anything is allocated, so a bad description takes neither a slot nor a shape.
  if (std::string problem = ValidateBodyDesc(desc); !problem.empty()) {
    if (error != nullptr) {
      *error = std::move(problem);
    } else {
      Log::Error("[Physics] Cannot create body (user {}): {}", desc.userId, problem);
    }
    return {};
  }
  const BodyId id = impl_->bodies.Allocate();
  BodySlot& slot = *impl_->bodies.Find(id);
  slot.desc = desc;
  slot.shape = impl_->shapes.Acquire(desc.shapes, desc.scale);
  slot.body = MakeBulletBody(desc, ShapeCache::Shape(slot.shape), ToBt(desc.position, desc.rotation));
  // The Bullet body carries its slot number counted from zero: an id with index 1 is stored as 0.
  // Code that maps a Bullet object back to its id must add the one again.
  slot.body->setUserIndex(static_cast<int>(id.index - 1));
  ConfigureBody(*slot.body, slot.desc, impl_->BtGravity());
  impl_->bullet.Add(*slot.body);
  return id;
}

void PhysicsWorld::Destroy(BodyId id) {
  BodySlot* s = impl_->bodies.Find(id);
  if (s == nullptr) return;
  // The order matters: the Bullet body leaves the world while its shape still exists, and the slot
  // is freed last because the two calls before it still read from it.
  impl_->RemoveFromWorld(id, *s);
  impl_->shapes.Release(s->shape);
  impl_->bodies.Free(id);
}

bool PhysicsWorld::IsValid(BodyId id) const { return impl_->bodies.Find(id) != nullptr; }

std::size_t PhysicsWorld::BodyCount() const { return impl_->bodies.Count(); }

void PhysicsWorld::SetEnabled(BodyId id, bool enabled) {
  BodySlot* s = impl_->bodies.Find(id);
  if (s == nullptr || s->enabled == enabled) return;
  if (!enabled) {
    impl_->RemoveFromWorld(id, *s);
    s->enabled = false;
    return;
  }
  // The body and its shape stayed in the slot while disabled, so enabling only adds it back.
  // Waking it makes a dynamic body that had fallen asleep respond to its surroundings again.
  s->enabled = true;
  impl_->bullet.Add(*s->body);
  if (s->desc.motion == Motion::Dynamic) s->body->activate(true);
}

bool PhysicsWorld::IsEnabled(BodyId id) const {
  const BodySlot* s = impl_->bodies.Find(id);
  return s != nullptr && s->enabled;
}

void PhysicsWorld::SetPose(BodyId id, glm::vec3 position, glm::quat rotation) {
  impl_->Place(id, position, rotation, false);
}

void PhysicsWorld::Teleport(BodyId id, glm::vec3 position, glm::quat rotation) {
  impl_->Place(id, position, rotation, true);
}

void PhysicsWorld::GetPose(BodyId id, glm::vec3& position, glm::quat& rotation) const {
  const BodySlot* s = impl_->bodies.Find(id);
  if (s == nullptr) {
    position = glm::vec3(0.0f);
    // glm's constructor takes w first, so this is the identity rotation.
    rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    return;
  }
  const btTransform& t = s->body->getWorldTransform();
  position = ToGlm(t.getOrigin());
  rotation = ToGlm(t.getRotation());
}

void PhysicsWorld::SetScale(BodyId id, glm::vec3 scale) {
  BodySlot* s = impl_->bodies.Find(id);
  // The comparison is exact, so an unchanged scale costs no rebuild, while the slightest
  // difference causes one.
  if (s == nullptr || scale == s->desc.scale) return;
  if (std::string problem = ValidateScale(scale); !problem.empty()) {
    Log::Error("[Physics] SetScale ignored (user {}): {}", s->desc.userId, problem);
    return;
  }
  // Stored only after validation, so a rejected scale leaves both the desc and the shape as they
  // were.
  s->desc.scale = scale;
  impl_->Rebuild(*s, impl_->shapes.Acquire(s->desc.shapes, scale));
}

glm::vec3 PhysicsWorld::GetVelocity(BodyId id) const {
  const BodySlot* s = impl_->bodies.Find(id);
  const btRigidBody* body = s != nullptr ? s->Rigid() : nullptr;
  return body != nullptr ? ToGlm(body->getLinearVelocity()) : glm::vec3(0.0f);
}

void PhysicsWorld::SetVelocity(BodyId id, glm::vec3 velocity) {
  BodySlot* s = impl_->bodies.Find(id);
  if (s == nullptr || s->desc.motion != Motion::Dynamic) return;
  s->Rigid()->setLinearVelocity(ToBt(velocity));
  s->body->activate(true);
}

glm::vec3 PhysicsWorld::GetAngularVelocity(BodyId id) const {
  const BodySlot* s = impl_->bodies.Find(id);
  const btRigidBody* body = s != nullptr ? s->Rigid() : nullptr;
  return body != nullptr ? ToGlm(body->getAngularVelocity()) : glm::vec3(0.0f);
}

void PhysicsWorld::SetAngularVelocity(BodyId id, glm::vec3 velocity) {
  BodySlot* s = impl_->bodies.Find(id);
  if (s == nullptr || s->desc.motion != Motion::Dynamic) return;
  // Bullet's angular factor only filters solver impulses; a set velocity must respect it too.
  btRigidBody& body = *s->Rigid();
  // The product is per axis: with a factor of (1, 0, 1), a requested (2, 3, 4) is stored as (2, 0,
  // 4).
  body.setAngularVelocity(ToBt(velocity) * body.getAngularFactor());
  body.activate(true);
}

void PhysicsWorld::SetMotion(BodyId id, Motion motion) {
  BodySlot* s = impl_->bodies.Find(id);
  if (s == nullptr || s->desc.motion == motion) return;
  s->desc.motion = motion;
  // A body may have been static or kinematic without a usable mass, but a dynamic one needs it: 0
  // becomes 1 kg, and 5 stays 5. The negated test also catches NaN.
  if (motion == Motion::Dynamic && !(s->desc.mass > 0.0f)) s->desc.mass = 1.0f;
  // Clears the speed left from dynamic motion, so a body turned kinematic does not go on reporting
  // it.
  if (btRigidBody* body = s->Rigid(); body && motion != Motion::Dynamic) {
    body->setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
    body->setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
  }
  impl_->Rebuild(*s);
}

Motion PhysicsWorld::GetMotion(BodyId id) const {
  const BodySlot* s = impl_->bodies.Find(id);
  return s != nullptr ? s->desc.motion : Motion::Static;
}

void PhysicsWorld::SetMass(BodyId id, float mass) {
  BodySlot* s = impl_->bodies.Find(id);
  // The negated comparison rejects NaN along with zero and negatives; isfinite then rejects
  // infinity. The old mass stays.
  if (s == nullptr || !(mass > 0.0f) || !std::isfinite(mass)) return;
  s->desc.mass = mass;
  impl_->Rebuild(*s);
}

void PhysicsWorld::SetUseGravity(BodyId id, bool useGravity) {
  BodySlot* s = impl_->bodies.Find(id);
  if (s == nullptr) return;
  s->desc.useGravity = useGravity;
  if (btRigidBody* body = s->Rigid()) ApplyGravity(*body, useGravity, impl_->BtGravity());
  // Bullet does not integrate sleeping bodies, so a resting one would hang in place after gravity
  // is switched on.
  if (s->desc.motion == Motion::Dynamic) s->body->activate(true);
}

void PhysicsWorld::SetFreezeRotation(BodyId id, glm::bvec3 freeze) {
  BodySlot* s = impl_->bodies.Find(id);
  if (s == nullptr) return;
  s->desc.freezeRotation = freeze;
  impl_->Rebuild(*s);
}

void PhysicsWorld::SetLayer(BodyId id, int layer) {
  BodySlot* s = impl_->bodies.Find(id);
  if (s == nullptr || s->desc.layer == layer) return;
  if (!LayerMatrix::IsLayer(layer)) {
    Log::Error("[Physics] SetLayer ignored (user {}): layer must be 0..31 (got {})", s->desc.userId, layer);
    return;
  }
  s->desc.layer = layer;
  impl_->Rebuild(*s);
}

int PhysicsWorld::GetLayer(BodyId id) const {
  const BodySlot* s = impl_->bodies.Find(id);
  return s != nullptr ? s->desc.layer : 0;
}

void PhysicsWorld::SetTrigger(BodyId id, bool isTrigger) {
  BodySlot* s = impl_->bodies.Find(id);
  if (s == nullptr || s->desc.isTrigger == isTrigger) return;
  s->desc.isTrigger = isTrigger;
  impl_->Rebuild(*s);
}

bool PhysicsWorld::IsTrigger(BodyId id) const {
  const BodySlot* s = impl_->bodies.Find(id);
  return s != nullptr && s->desc.isTrigger;
}

std::uint64_t PhysicsWorld::UserId(BodyId id) const {
  const BodySlot* s = impl_->bodies.Find(id);
  // A stale id gives 0, which PhysicsSystem reserves to mean "no collider".
  return s != nullptr ? s->desc.userId : 0;
}

void PhysicsWorld::SetGravity(glm::vec3 gravity) {
  impl_->bullet.World().setGravity(ToBt(gravity));
  // Bullet only passes the new gravity to awake bodies; sleeping and disabled ones need it too.
  for (BodySlot& s : impl_->bodies.Slots()) {
    // Free slots hold no live body and are skipped; disabled bodies still count as alive and get
    // the new value.
    if (!s.alive || s.desc.motion != Motion::Dynamic) continue;
    ApplyGravity(*s.Rigid(), s.desc.useGravity, ToBt(gravity));
    s.body->activate(true);
  }
}

glm::vec3 PhysicsWorld::Gravity() const { return ToGlm(impl_->bullet.World().getGravity()); }

void PhysicsWorld::SetLayersCollide(int a, int b, bool collide) {
  if (!LayerMatrix::IsLayer(a) || !LayerMatrix::IsLayer(b)) {
    Log::Error("[Physics] SetLayersCollide ignored: layers must be 0..31 (got {} and {})", a, b);
    return;
  }
  if (impl_->layers.Collide(a, b) == collide) return;
  // The matrix changes before the rebuilds, so that the bodies are filtered by the new rule when
  // they are added again.
  impl_->layers.Set(a, b, collide);
  // The broadphase keeps the pairs it has; re-adding the bodies of both layers re-filters them.
  for (BodySlot& s : impl_->bodies.Slots()) {
    // For layers 3 and 7 only bodies on either one are rebuilt. When a equals b, each body still
    // matches once.
    if (s.alive && (s.desc.layer == a || s.desc.layer == b)) impl_->Rebuild(s);
  }
}

bool PhysicsWorld::LayersCollide(int a, int b) const { return impl_->layers.Collide(a, b); }

}  // namespace engine
