#pragma once
// The six planes of a view volume, for culling bounding volumes before they are submitted.
#include <glm/glm.hpp>

#include <array>

#include "engine/render/Aabb.h"

namespace engine {

class Frustum {
 public:
  // Planes of the clip volume of viewProjection (world -> clip); normals point inwards.
  explicit Frustum(const glm::mat4& viewProjection);

  // Conservative: true for anything inside or crossing the volume; may be true for a few
  // volumes just outside a corner.
  bool IntersectsSphere(const glm::vec3& centre, float radius) const;
  bool IntersectsBox(const Aabb& worldBox) const;
  // A local box carried by a model matrix, tested through its world-space bounding box.
  bool IntersectsBox(const Aabb& localBox, const glm::mat4& model) const;

 private:
  std::array<glm::vec4, 6> planes_{};  // xyz: unit normal, w: distance; inside when dot(n,p)+w >= 0
};

}  // namespace engine
