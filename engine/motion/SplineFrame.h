#pragma once
// A moving frame on a path: where it is, where it heads and which way is up and right.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace engine {

struct SplineFrame {
  glm::vec3 position{0.0f};
  glm::vec3 tangent{0.0f, 0.0f, 1.0f};  // unit, direction of travel
  glm::vec3 up{0.0f, 1.0f, 0.0f};       // unit, perpendicular to tangent, as close to the asked up as possible
  glm::vec3 right{-1.0f, 0.0f, 0.0f};   // unit, tangent x up: a traveller's right hand

  // Builds the frame from a unit tangent and a wished-for up. When the tangent runs along `up`
  // (a vertical stretch) a fixed horizontal fallback keeps the frame defined.
  static SplineFrame Make(glm::vec3 position, glm::vec3 tangent, glm::vec3 wishedUp);

  // Local +Z along the tangent, local +Y up, local +X to the traveller's left (right-handed axes).
  glm::quat Rotation() const { return glm::quat_cast(glm::mat3(-right, up, tangent)); }
};

inline SplineFrame SplineFrame::Make(glm::vec3 position, glm::vec3 tangent, glm::vec3 wishedUp) {
  SplineFrame frame;
  frame.position = position;
  frame.tangent = tangent;
  glm::vec3 side = glm::cross(tangent, wishedUp);
  if (glm::dot(side, side) < 1e-10f) {
    const glm::vec3 fallback = std::abs(tangent.z) < 0.9f ? glm::vec3(0, 0, 1) : glm::vec3(1, 0, 0);
    side = glm::cross(tangent, fallback);
  }
  frame.right = glm::normalize(side);
  frame.up = glm::cross(frame.right, tangent);
  return frame;
}

}  // namespace engine
