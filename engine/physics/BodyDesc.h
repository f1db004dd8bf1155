#pragma once
// What a body is made of and how it moves. Callers (colliders, rigidbodies) fill a BodyDesc and
// hand it to PhysicsWorld::Create. Units: metres, kilograms, seconds.
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

namespace engine {

enum class ShapeKind { Box, Sphere, Capsule };

// One shape in the body's local frame (before the body's scale is applied).
struct ShapeDesc {
  ShapeKind kind = ShapeKind::Box;
  glm::vec3 center{0.0f};  // offset from the body origin, metres
  glm::vec3 size{1.0f};    // box: full extents, metres
  float radius = 0.5f;     // sphere and capsule, metres
  float height = 2.0f;     // capsule: total height along local Y including both caps, metres

  static ShapeDesc Box(glm::vec3 size, glm::vec3 center = glm::vec3(0.0f));
  static ShapeDesc Sphere(float radius, glm::vec3 center = glm::vec3(0.0f));
  static ShapeDesc Capsule(float radius, float height, glm::vec3 center = glm::vec3(0.0f));

  // The shape under a body's scale: the centre scales per axis and box sizes by its magnitude;
  // spheres take the largest axis, capsules X/Z for the radius and Y for the height.
  ShapeDesc Scaled(glm::vec3 scale) const;
};

enum class Motion {
  Static,     // never moves by itself; cheapest; SetPose teleports it
  Dynamic,    // moved by the solver: gravity, contacts, velocity
  Kinematic,  // moved only by SetPose; pushes dynamic bodies out of its way
};

struct BodyDesc {
  // At least one. Several shapes, or one off the origin, make a compound body; continuous
  // collision only protects single shapes centred on the body.
  std::vector<ShapeDesc> shapes;
  bool isTrigger = false;  // reports overlaps, takes part in no contact response
  Motion motion = Motion::Static;
  float mass = 1.0f;  // kilograms, dynamic bodies only; must be > 0 there
  bool useGravity = true;
  glm::bvec3 freezeRotation{false};  // world axes a dynamic body may not turn about
  float linearDamping = 0.0f;        // speed decays as exp(-damping * t); 1/s, >= 0
  float angularDamping = 0.05f;      // the same for spin
  float friction = 0.5f;             // >= 0
  float restitution = 0.0f;          // 0 (no bounce) .. 1
  bool canSleep = true;              // a resting dynamic body stops being simulated until woken
  glm::vec3 position{0.0f};          // metres, world
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 scale{1.0f};     // scales every shape; non-zero; negative axes count as positive
  int layer = 0;             // 0..31
  std::uint64_t userId = 0;  // the caller's own handle, returned in hits and trigger events
};

}  // namespace engine
