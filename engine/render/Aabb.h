#pragma once
// Axis-aligned bounding box in whatever space its points were given in (usually mesh-local).
#include <glm/glm.hpp>

#include <limits>

namespace engine {

struct Aabb {
  glm::vec3 min{std::numeric_limits<float>::max()};
  glm::vec3 max{std::numeric_limits<float>::lowest()};

  bool IsEmpty() const { return min.x > max.x || min.y > max.y || min.z > max.z; }
  void Grow(const glm::vec3& p) {
    min = glm::min(min, p);
    max = glm::max(max, p);
  }
  glm::vec3 Center() const { return (min + max) * 0.5f; }
  glm::vec3 Extents() const { return (max - min) * 0.5f; }
  // Radius of the sphere around Center() that holds the box.
  float Radius() const { return glm::length(Extents()); }
};

}  // namespace engine
