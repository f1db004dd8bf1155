#pragma once
// Base of the shapes a body is made of. A collider on an object with no Rigidbody above it is
// static; one on a Rigidbody's object makes that body's shape; see docs/physics.md for the rules.
// Designer fields are plain members for content; code that changes them at run time calls the
// setters so the body is rebuilt.
#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/physics/BodyDesc.h"
#include "engine/physics/BodyId.h"
#include "engine/physics/Bounds.h"

namespace engine {

class Rigidbody;

class Collider : public Behaviour {
 public:
  static constexpr const char* kTypeName = "Collider";
  const char* TypeName() const override { return kTypeName; }

  glm::vec3 center{0.0f};  // shape centre in the object's local frame, units
  bool isTrigger = false;  // reports overlaps through OnTrigger*, pushes nothing

  void Reflect(Visitor& v) override {
    v("center", center);
    v("isTrigger", isTrigger);
  }

  // The shape in the object's local frame, before the object's scale.
  virtual ShapeDesc Shape() const = 0;
  // Empty when the sizes are usable; otherwise what is wrong ("size.y must be > 0 (got 0)").
  // The content loader reports it as a load error; a body is never made from a bad size.
  std::string Validate() const override = 0;
  // The world-space box around the shape as placed by the object's transform.
  Bounds WorldBounds() const;

  void SetCenter(glm::vec3 value);
  void SetIsTrigger(bool value);

  // The nearest enabled Rigidbody on this object or an ancestor; null for static colliders.
  Rigidbody* AttachedRigidbody() const;
  // The physics body made for this collider while it is enabled and valid; null otherwise.
  BodyId Body() const { return body_; }

  void OnEnable() override;
  void OnDisable() override;

 protected:
  Collider() = default;
  Collider(const Collider& o) : Behaviour(o), center(o.center), isTrigger(o.isTrigger) {}
  // Subclass setters call this after changing a size.
  void ShapeChanged();

 private:
  friend class PhysicsSystem;
  BodyId body_;
  std::uint32_t slot_ = 0;  // 1-based entry in the PhysicsSystem; 0 while not registered
  bool reported_ = false;   // the current bad size has been logged
};

}  // namespace engine
