#include "engine/render/Frustum.h"

#include <cmath>

namespace engine {

Frustum::Frustum(const glm::mat4& m) {
  // Rows of the matrix combined as in Gribb and Hartmann: a point is inside when
  // -w <= x, y, z <= w in clip space.
  const auto row = [&m](int r) { return glm::vec4(m[0][r], m[1][r], m[2][r], m[3][r]); };
  const glm::vec4 w = row(3);
  planes_ = {w + row(0), w - row(0), w + row(1), w - row(1), w + row(2), w - row(2)};
  for (glm::vec4& p : planes_) p /= glm::length(glm::vec3(p));
}

bool Frustum::IntersectsSphere(const glm::vec3& centre, float radius) const {
  for (const glm::vec4& p : planes_)
    if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return false;
  return true;
}

bool Frustum::IntersectsBox(const Aabb& box) const {
  for (const glm::vec4& p : planes_) {
    // The corner furthest along the plane normal decides whether the whole box is outside.
    const glm::vec3 far(p.x >= 0 ? box.max.x : box.min.x, p.y >= 0 ? box.max.y : box.min.y,
                        p.z >= 0 ? box.max.z : box.min.z);
    if (glm::dot(glm::vec3(p), far) + p.w < 0.0f) return false;
  }
  return true;
}

bool Frustum::IntersectsBox(const Aabb& local, const glm::mat4& model) const {
  return IntersectsBox(local.Transformed(model));
}

}  // namespace engine
