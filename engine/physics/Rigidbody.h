#pragma once
// Makes its object's collider a moving body: dynamic (gravity, contacts, velocity) or kinematic
// (moved only by its transform or MovePosition, pushing dynamic bodies aside). The first enabled
// collider on the same object is the body's shape; see docs/physics.md.
#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/physics/BodyId.h"

namespace engine {

class Collider;

class Rigidbody final : public Behaviour {
  ORVANE_COMPONENT(Rigidbody)
 public:
  float mass = 1.0f;          // kilograms, > 0
  float drag = 0.0f;          // linear damping, 1/s, >= 0
  float angularDrag = 0.05f;  // 1/s, >= 0
  // Surface friction, >= 0. A contact uses the product of both sides' frictions (a static
  // collider's is 0.5), so 0 lets the body slide along whatever it touches.
  float friction = 0.5f;
  bool useGravity = true;
  bool isKinematic = false;
  bool freezeRotationX = false;  // world axes the body may not turn about
  bool freezeRotationY = false;
  bool freezeRotationZ = false;
  glm::vec3 velocity{0.0f};  // units/s; the starting velocity in content, kept in step at run time

  void Reflect(Visitor& v) override {
    v("mass", mass);
    v("drag", drag);
    v("angularDrag", angularDrag);
    v("friction", friction);
    v("useGravity", useGravity);
    v("isKinematic", isKinematic);
    v("freezeRotationX", freezeRotationX);
    v("freezeRotationY", freezeRotationY);
    v("freezeRotationZ", freezeRotationZ);
    v("velocity", velocity);
  }

  // Empty when usable; otherwise what is wrong.
  std::string Validate() const override;

  glm::vec3 Velocity() const;
  void SetVelocity(glm::vec3 value);
  glm::vec3 AngularVelocity() const;  // radians/s
  void SetAngularVelocity(glm::vec3 value);
  void SetIsKinematic(bool value);
  void SetUseGravity(bool value);
  void SetMass(float value);
  void SetFreezeRotation(glm::bvec3 freeze);
  // Kinematic bodies: moves there in the next step, pushing what is in the way. Dynamic bodies
  // are teleported.
  void MovePosition(glm::vec3 position);
  void MoveRotation(glm::quat rotation);

  // The body shared with the shape collider; null when the object has no enabled collider.
  BodyId Body() const { return body_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsSystem;
  void Changed();
  BodyId body_;
  std::uint32_t primarySlot_ = 0;  // the PhysicsSystem entry of the shape collider
};

}  // namespace engine
