/*
 * Ties the shape components to the physics system. Enabling a collider registers it, disabling
 * withdraws it, and a setter that changes the shape or trigger flag asks for a new body. It also
 * finds the rigidbody a collider belongs to and computes its world box.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <utility>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

// Every physics component registers here: this file is linked whenever any collider, rigidbody
// or the PhysicsSystem is, so content can name all of them.
ORVANE_REGISTER_COMPONENT(BoxCollider);
ORVANE_REGISTER_COMPONENT(SphereCollider);
ORVANE_REGISTER_COMPONENT(CapsuleCollider);
ORVANE_REGISTER_COMPONENT(Rigidbody);

namespace {
// Looks the system up without creating it, so disabling or resizing a collider does nothing when
// no system exists; OnEnable is what creates one.
PhysicsSystem* SystemOf() { return World::HasCurrent() ? World::Current().FindSubsystem<PhysicsSystem>() : nullptr; }

Bounds SphereBounds(glm::vec3 c, float r) { return {c - glm::vec3(r), c + glm::vec3(r)}; }
}  // namespace

void Collider::OnEnable() { World::Current().GetSubsystem<PhysicsSystem>().Add(*this); }

void Collider::OnDisable() {
  if (PhysicsSystem* s = SystemOf()) s->Remove(*this);
}

void Collider::ShapeChanged() {
  // Cleared before Rebuild, which reads it, so a size that is still bad is logged again.
  reported_ = false;
  if (PhysicsSystem* s = SystemOf()) s->Rebuild(*this);
}

void Collider::SetCenter(glm::vec3 value) {
  center = value;
  ShapeChanged();
}

void Collider::SetIsTrigger(bool value) {
  if (isTrigger == value) return;
  isTrigger = value;
  ShapeChanged();
}

Rigidbody* Collider::AttachedRigidbody() const {
  for (const Object* o = &GetObject(); o; o = o->Parent())
    if (Rigidbody* rb = o->GetComponent<Rigidbody>(); rb && rb->Enabled()) return rb;
  return nullptr;
}

Bounds Collider::WorldBounds() const {
  // Radii and heights scale as the physics world scales them; the box's corners and every centre
  // go through the transform itself.
  const Transform& t = GetTransform();
  const ShapeDesc shape = Shape();
  const ShapeDesc scaled = shape.Scaled(t.LossyScale());
  switch (shape.kind) {
    case ShapeKind::Box: {
      const glm::vec3 h = shape.size * 0.5f;
      Bounds b{t.TransformPoint(center - h), t.TransformPoint(center - h)};
      // Corner 0 seeded the box; each bit of i picks the sign on one axis, so i = 5 (binary 101)
      // gives +x, -y, +z.
      for (int i = 1; i < 8; ++i)
        b.Encapsulate(t.TransformPoint(center + glm::vec3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z)));
      return b;
    }
    case ShapeKind::Sphere:
      return SphereBounds(t.TransformPoint(center), scaled.radius);
    case ShapeKind::Capsule: {
      const float r = scaled.radius;
      // Distance from the centre to each cap's centre: radius 0.5 and height 2 give 0.5. A capsule
      // shorter than its caps gives 0, which leaves a sphere.
      const float half = std::max(0.0f, scaled.height * 0.5f - r);
      const glm::vec3 c = t.TransformPoint(center);
      const glm::vec3 up = t.Rotation() * glm::vec3(0.0f, half, 0.0f);
      Bounds b = SphereBounds(c + up, r);
      b.Encapsulate(SphereBounds(c - up, r));
      return b;
    }
  }
  return {};
}

}  // namespace engine
