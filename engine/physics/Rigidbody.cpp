#include "engine/physics/Rigidbody.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/World.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {
namespace {
PhysicsSystem* SystemOf() { return World::HasCurrent() ? World::Current().FindSubsystem<PhysicsSystem>() : nullptr; }
}  // namespace

std::string Rigidbody::Validate() const {
  if (!std::isfinite(mass) || mass <= 0.0f) return fmt::format("mass must be > 0 (got {})", mass);
  if (!std::isfinite(drag) || drag < 0.0f) return fmt::format("drag must be >= 0 (got {})", drag);
  if (!std::isfinite(angularDrag) || angularDrag < 0.0f)
    return fmt::format("angularDrag must be >= 0 (got {})", angularDrag);
  return {};
}

void Rigidbody::OnEnable() {
  if (PhysicsSystem* s = SystemOf()) s->RigidbodyEnabledChanged(*this);
}

void Rigidbody::OnDisable() {
  if (PhysicsSystem* s = SystemOf()) s->RigidbodyEnabledChanged(*this);
}

glm::vec3 Rigidbody::Velocity() const {
  PhysicsSystem* s = SystemOf();
  return s && body_ ? s->Bodies().GetVelocity(body_) : velocity;
}

void Rigidbody::SetVelocity(glm::vec3 value) {
  velocity = value;
  if (PhysicsSystem* s = SystemOf(); s && body_) s->Bodies().SetVelocity(body_, value);
}

glm::vec3 Rigidbody::AngularVelocity() const {
  PhysicsSystem* s = SystemOf();
  return s && body_ ? s->Bodies().GetAngularVelocity(body_) : glm::vec3(0.0f);
}

void Rigidbody::SetAngularVelocity(glm::vec3 value) {
  if (PhysicsSystem* s = SystemOf(); s && body_) s->Bodies().SetAngularVelocity(body_, value);
}

void Rigidbody::Changed() {
  if (PhysicsSystem* s = SystemOf()) s->RigidbodySettingsChanged(*this);
}

void Rigidbody::SetIsKinematic(bool value) {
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
  Changed();
}

// The transform moves now; the system sees the new version before the next step and sweeps a
// kinematic body there (pushing) or teleports a dynamic one.
void Rigidbody::MovePosition(glm::vec3 position) { GetTransform().SetPosition(position); }
void Rigidbody::MoveRotation(glm::quat rotation) { GetTransform().SetRotation(rotation); }

}  // namespace engine
