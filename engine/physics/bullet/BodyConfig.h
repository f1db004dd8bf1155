#pragma once
// Applies a BodyDesc's motion, material, filter data and continuous-collision settings to a
// Bullet body. Called on creation and after any change, while the body is out of the world.
#include <btBulletDynamicsCommon.h>

#include "engine/physics/BodyDesc.h"

namespace engine {

void ConfigureBody(btRigidBody& body, const BodyDesc& desc, const btVector3& gravity);
void ApplyGravity(btRigidBody& body, bool useGravity, const btVector3& gravity);

}  // namespace engine
