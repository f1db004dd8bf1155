/*
 * Keeps the component's fields and its body in the physics world in agreement. Velocities go
 * straight to the body through PhysicsSystem::Bodies(), while the other setters store their field
 * and let Changed() tell the system to reread the component. Without a current world, a physics
 * system or a body, the stored fields are all that changes.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/ValueChecks.h"

namespace engine {
namespace {
PhysicsSystem* SystemOf() { return World::HasCurrent() ? World::Current().FindSubsystem<PhysicsSystem>() : nullptr; }
}  // namespace

std::string Rigidbody::Validate() const {
  // Only the first problem is reported: with mass 0 and drag -1, the message is about mass.
  if (std::string e = CheckPositive("mass", mass); !e.empty()) return e;
  if (std::string e = CheckNonNegative("drag", drag); !e.empty()) return e;
  if (std::string e = CheckNonNegative("friction", friction); !e.empty()) return e;
  return CheckNonNegative("angularDrag", angularDrag);
}

void Rigidbody::OnEnable() {
  if (PhysicsSystem* s = SystemOf()) s->RigidbodyEnabledChanged(*this);
}

void Rigidbody::OnDisable() {
  if (PhysicsSystem* s = SystemOf()) s->RigidbodyEnabledChanged(*this);
}

glm::vec3 Rigidbody::Velocity() const {
  PhysicsSystem* s = SystemOf();
  // Until a body exists, the field stands in as the velocity.
  return s && body_ ? s->Bodies().GetVelocity(body_) : velocity;
}

void Rigidbody::SetVelocity(glm::vec3 value) {
  // Stored even without a body, so Velocity() returns it meanwhile.
  velocity = value;
  if (PhysicsSystem* s = SystemOf(); s && body_) s->Bodies().SetVelocity(body_, value);
}

glm::vec3 Rigidbody::AngularVelocity() const {
  PhysicsSystem* s = SystemOf();
  return s && body_ ? s->Bodies().GetAngularVelocity(body_) : glm::vec3(0.0f);
}

void Rigidbody::SetAngularVelocity(glm::vec3 value) {
  // Angular velocity has no field, so without a body the value is dropped.
  if (PhysicsSystem* s = SystemOf(); s && body_) s->Bodies().SetAngularVelocity(body_, value);
}

void Rigidbody::Changed() {
  if (PhysicsSystem* s = SystemOf()) s->RigidbodySettingsChanged(*this);
}

void Rigidbody::SetIsKinematic(bool value) {
  // The field is set first because the notification passes only the component, not the new value.
  isKinematic = value;
  Changed();
}

void Rigidbody::SetUseGravity(bool value) {
  useGravity = value;
  Changed();
}

void Rigidbody::SetMass(float value) {
  mass = value;
  Changed();
}

void Rigidbody::SetFreezeRotation(glm::bvec3 freeze) {
  freezeRotationX = freeze.x;
  freezeRotationY = freeze.y;
  freezeRotationZ = freeze.z;
  // One notification after all three axes, so the system never sees a half-updated set.
  Changed();
}

// The transform moves now; the system sees the new version before the next step and sweeps a
// kinematic body there (pushing) or teleports a dynamic one.
void Rigidbody::MovePosition(glm::vec3 position) { GetTransform().SetPosition(position); }
void Rigidbody::MoveRotation(glm::quat rotation) { GetTransform().SetRotation(rotation); }

}  // namespace engine
