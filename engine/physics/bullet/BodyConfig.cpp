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
  if (d.motion == Motion::Kinematic || !d.canSleep) return DISABLE_DEACTIVATION;
  return ACTIVE_TAG;
}

void ApplyMass(btRigidBody& body, const BodyDesc& d) {
  btVector3 inertia(0.0f, 0.0f, 0.0f);
  const float mass = d.motion == Motion::Dynamic ? d.mass : 0.0f;
  if (mass > 0.0f) body.getCollisionShape()->calculateLocalInertia(mass, inertia);
  body.setMassProps(mass, inertia);
  body.setCollisionFlags((body.getCollisionFlags() & ~kMotionFlags) | MotionFlags(d));
  body.updateInertiaTensor();
  body.forceActivationState(ActivationState(d));
}

// Damping is given as an exponential decay rate (1/s); Bullet wants the fraction lost per second.
float BulletDamping(float rate) { return 1.0f - std::exp(-rate); }

void ApplyMaterial(btRigidBody& body, const BodyDesc& d) {
  body.setDamping(BulletDamping(d.linearDamping), BulletDamping(d.angularDamping));
  body.setFriction(d.friction);
  body.setRestitution(d.restitution);
  const glm::bvec3 f = d.freezeRotation;
  body.setAngularFactor(btVector3(f.x ? 0.0f : 1.0f, f.y ? 0.0f : 1.0f, f.z ? 0.0f : 1.0f));
}

// A body moving more than half its inscribed radius in one step is swept with a sphere a little
// smaller than itself, so small fast bodies stop at the first surface instead of passing through.
void ApplyContinuousCollision(btRigidBody& body, const BodyDesc& d) {
  const float r = d.motion == Motion::Dynamic ? ShapeCache::InscribedRadius(d.shapes, d.scale) : 0.0f;
  body.setCcdMotionThreshold(0.5f * r);
  body.setCcdSweptSphereRadius(0.8f * r);
}

}  // namespace

void ApplyGravity(btRigidBody& body, bool useGravity, const btVector3& gravity) {
  int flags = body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY;
  if (!useGravity) flags |= BT_DISABLE_WORLD_GRAVITY;
  body.setFlags(flags);
  body.setGravity(useGravity ? gravity : btVector3(0.0f, 0.0f, 0.0f));
}

void ConfigureBody(btRigidBody& body, const BodyDesc& desc, const btVector3& gravity) {
  body.setUserIndex2(desc.layer);
  ApplyMass(body, desc);
  ApplyMaterial(body, desc);
  ApplyGravity(body, desc.useGravity, gravity);
  ApplyContinuousCollision(body, desc);
}

}  // namespace engine
