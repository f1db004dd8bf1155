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
  // The box, in the model's parent space, that holds this box carried by `model`: the centre
  // moves, the extents go through the absolute matrix.
  Aabb Transformed(const glm::mat4& model) const {
    const glm::vec3 centre = glm::vec3(model * glm::vec4(Center(), 1.0f));
    const glm::vec3 e = Extents();
    const glm::mat3 r(model);
    const glm::vec3 extents = glm::abs(r[0]) * e.x + glm::abs(r[1]) * e.y + glm::abs(r[2]) * e.z;
    return Aabb{centre - extents, centre + extents};
  }
};

}  // namespace engine
