/*
 * Builds Bullet objects from a BodyDesc and writes its settings onto them. MakeBulletBody and
 * MakeRigid only create an object with a shape and pose; ConfigureBody must follow, since it sets
 * mass, flags and material. ConfigureBody can run again on the same object, as it replaces the
 * earlier settings rather than adding to them. The shape is borrowed from the caller and must
 * already be set, because inertia is computed from it.
 */
#include "engine/physics/bullet/BodyConfig.h"

#include <cmath>

#include "engine/physics/bullet/ShapeCache.h"

namespace engine {
namespace {

constexpr int kMotionFlags = btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                             btCollisionObject::CF_NO_CONTACT_RESPONSE;

int MotionFlags(const BodyDesc& d) {
  int flags = d.isTrigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
  if (d.motion == Motion::Static) flags |= btCollisionObject::CF_STATIC_OBJECT;
  if (d.motion == Motion::Kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  return flags;
}

int ActivationState(const BodyDesc& d) {
  if (d.motion == Motion::Static) return ISLAND_SLEEPING;
  // A kinematic body is moved from outside, so it must not fall asleep between moves.
  if (d.motion == Motion::Kinematic || !d.canSleep) return DISABLE_DEACTIVATION;
  return ACTIVE_TAG;
}

void ApplyMass(btCollisionObject& object, const BodyDesc& d) {
  if (btRigidBody* body = btRigidBody::upcast(&object)) {
    btVector3 inertia(0.0f, 0.0f, 0.0f);
    // A rigid body turned static stays a rigid body, so it passes here with zero mass, as a
    // kinematic one does.
    const float mass = d.motion == Motion::Dynamic ? d.mass : 0.0f;
    if (mass > 0.0f) body->getCollisionShape()->calculateLocalInertia(mass, inertia);
    body->setMassProps(mass, inertia);
    body->updateInertiaTensor();
  }
  // Must come after setMassProps, which marks a body of zero mass as static; clearing the motion
  // bits first keeps a kinematic body from staying static too.
  object.setCollisionFlags((object.getCollisionFlags() & ~kMotionFlags) | MotionFlags(d));
  // Forced, because the plain setter cannot leave DISABLE_DEACTIVATION.
  object.forceActivationState(ActivationState(d));
}

// Damping is given as an exponential decay rate (1/s); Bullet wants the fraction lost per second.
float BulletDamping(float rate) { return 1.0f - std::exp(-rate); }

void ApplyMaterial(btCollisionObject& object, const BodyDesc& d) {
  object.setFriction(d.friction);
  object.setRestitution(d.restitution);
  btRigidBody* body = btRigidBody::upcast(&object);
  if (!body) return;
  // Bullet scales velocity by (1 - damping)^dt, which makes this exp(-rate * dt) whatever the step
  // length. A rate of 1 gives about 0.63.
  body->setDamping(BulletDamping(d.linearDamping), BulletDamping(d.angularDamping));
  const glm::bvec3 f = d.freezeRotation;
  body->setAngularFactor(btVector3(f.x ? 0.0f : 1.0f, f.y ? 0.0f : 1.0f, f.z ? 0.0f : 1.0f));
}

// A body moving more than half its inscribed radius in one step is swept with a sphere a little
// smaller than itself, so small fast bodies stop at the first surface instead of passing through.
void ApplyContinuousCollision(btRigidBody& body, const BodyDesc& d) {
  // With r = 0.5, sweeping starts above 0.25 of motion per step, using a sphere of radius 0.4.
  // Zero turns it off.
  const float r = d.motion == Motion::Dynamic ? ShapeCache::InscribedRadius(d.shapes, d.scale) : 0.0f;
  body.setCcdMotionThreshold(0.5f * r);
  body.setCcdSweptSphereRadius(0.8f * r);
}

}  // namespace

void ApplyGravity(btRigidBody& body, bool useGravity, const btVector3& gravity) {
  int flags = body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY;
  // Without this flag, adding the body to the world would give it the world's gravity again.
  if (!useGravity) flags |= BT_DISABLE_WORLD_GRAVITY;
  body.setFlags(flags);
  body.setGravity(useGravity ? gravity : btVector3(0.0f, 0.0f, 0.0f));
}

void ConfigureBody(btCollisionObject& object, const BodyDesc& desc, const btVector3& gravity) {
  object.setUserIndex2(desc.layer);
  // Mass goes before gravity, which Bullet stores as a force scaled by the mass.
  ApplyMass(object, desc);
  ApplyMaterial(object, desc);
  if (btRigidBody* body = btRigidBody::upcast(&object)) {
    ApplyGravity(*body, desc.useGravity, gravity);
    ApplyContinuousCollision(*body, desc);
  }
}

std::unique_ptr<btCollisionObject> MakeBulletBody(const BodyDesc& desc, btCollisionShape* shape,
                                                  const btTransform& pose) {
  if (desc.motion != Motion::Static) {
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, shape);
    info.m_startWorldTransform = pose;
    return std::make_unique<btRigidBody>(info);
  }
  auto object = std::make_unique<btCollisionObject>();
  object->setCollisionShape(shape);
  object->setWorldTransform(pose);
  // The rigid body constructor does this itself; a plain object needs it set.
  object->setInterpolationWorldTransform(pose);
  return object;
}

std::unique_ptr<btRigidBody> MakeRigid(const btCollisionObject& object) {
  btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr,
                                                const_cast<btCollisionShape*>(object.getCollisionShape()));
  info.m_startWorldTransform = object.getWorldTransform();
  auto body = std::make_unique<btRigidBody>(info);
  // These carry the slot and layer, by which lookups and pair filtering know the body.
  body->setUserIndex(object.getUserIndex());
  body->setUserIndex2(object.getUserIndex2());
  return body;
}

}  // namespace engine
