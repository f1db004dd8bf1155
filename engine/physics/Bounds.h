#pragma once
// An axis-aligned box in world space, as colliders report their extent (autosizing, debug views).
#include <glm/glm.hpp>

namespace engine {

struct Bounds {
  glm::vec3 min{0.0f};
  glm::vec3 max{0.0f};

  static Bounds FromCenterSize(glm::vec3 center, glm::vec3 size) {
    return {center - size * 0.5f, center + size * 0.5f};
  }
  glm::vec3 Center() const { return (min + max) * 0.5f; }
  glm::vec3 Size() const { return max - min; }
  glm::vec3 Extents() const { return (max - min) * 0.5f; }
  // Grows to the smallest box holding both.
  void Encapsulate(const Bounds& other) {
    min = glm::min(min, other.min);
    max = glm::max(max, other.max);
  }
  void Encapsulate(glm::vec3 point) {
    min = glm::min(min, point);
    max = glm::max(max, point);
  }
};

}  // namespace engine
