#pragma once
// Applies a BodyDesc's motion, material, filter data and continuous-collision settings to a
// Bullet body. Called on creation and after any change, while the body is out of the world. A
// plain collision object (a static body) takes what a rigid body of no mass would: the same
// flags, activation state, friction and restitution, so contacts with it come out the same.
#include <btBulletDynamicsCommon.h>

#include <memory>

#include "engine/physics/BodyDesc.h"

namespace engine {

void ConfigureBody(btCollisionObject& body, const BodyDesc& desc, const btVector3& gravity);
// A Bullet object for the description's motion at its pose: a rigid body, or for a static body a
// plain collision object. Not yet configured.
std::unique_ptr<btCollisionObject> MakeBulletBody(const BodyDesc& desc, btCollisionShape* shape,
                                                  const btTransform& pose);
// The same body made able to move: a rigid body at its pose with its shape and user indices.
std::unique_ptr<btRigidBody> MakeRigid(const btCollisionObject& body);
void ApplyGravity(btRigidBody& body, bool useGravity, const btVector3& gravity);

}  // namespace engine
