#pragma once
// Small builders shared by the physics tests: one-line bodies and a readable form of events.
#include <string>

#include "engine/physics/PhysicsWorld.h"

namespace physics_test {

using engine::BodyDesc;
using engine::Motion;
using engine::ShapeDesc;

constexpr float kStep = 1.0f / 50.0f;

inline BodyDesc Body(const ShapeDesc& shape, Motion motion, glm::vec3 position, std::uint64_t user = 0) {
  BodyDesc d;
  d.shapes = {shape};
  d.motion = motion;
  d.position = position;
  d.userId = user;
  return d;
}

inline BodyDesc Trigger(const ShapeDesc& shape, Motion motion, glm::vec3 position, std::uint64_t user = 0) {
  BodyDesc d = Body(shape, motion, position, user);
  d.isTrigger = true;
  return d;
}

inline BodyDesc OnLayer(BodyDesc d, int layer) {
  d.layer = layer;
  return d;
}

// A static slab whose top face is at y = 0.
inline BodyDesc Ground(float thickness = 1.0f) {
  return Body(ShapeDesc::Box({40.0f, thickness, 40.0f}), Motion::Static, {0.0f, -thickness / 2, 0.0f});
}

// Events of the last step as "E3:7 S3:8 X3:9" (phase, trigger user id, other user id).
inline std::string Events(const engine::PhysicsWorld& world) {
  std::string s;
  for (const engine::TriggerEvent& e : world.TriggerEvents()) {
    if (!s.empty()) s += ' ';
    s += "ESX"[static_cast<int>(e.phase)];
    s += std::to_string(e.triggerUser) + ":" + std::to_string(e.otherUser);
  }
  return s;
}

inline glm::vec3 PositionOf(const engine::PhysicsWorld& world, engine::BodyId id) {
  glm::vec3 p;
  glm::quat q;
  world.GetPose(id, p, q);
  return p;
}

inline glm::quat RotationOf(const engine::PhysicsWorld& world, engine::BodyId id) {
  glm::vec3 p;
  glm::quat q;
  world.GetPose(id, p, q);
  return q;
}

}  // namespace physics_test
