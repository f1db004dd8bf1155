/*
 * Builds shape descriptions and applies an object's scale to them, keeping sizes positive under
 * mirroring.
 */
#include "engine/physics/BodyDesc.h"

#include <algorithm>

namespace engine {

ShapeDesc ShapeDesc::Box(glm::vec3 size, glm::vec3 center) {
  ShapeDesc s;
  s.kind = ShapeKind::Box;
  s.size = size;
  s.center = center;
  return s;
}

ShapeDesc ShapeDesc::Sphere(float radius, glm::vec3 center) {
  ShapeDesc s;
  s.kind = ShapeKind::Sphere;
  s.radius = radius;
  s.center = center;
  return s;
}

ShapeDesc ShapeDesc::Capsule(float radius, float height, glm::vec3 center) {
  ShapeDesc s;
  s.kind = ShapeKind::Capsule;
  s.radius = radius;
  s.height = height;
  s.center = center;
  return s;
}

ShapeDesc ShapeDesc::Scaled(glm::vec3 scale) const {
  const glm::vec3 a = glm::abs(scale);
  ShapeDesc s = *this;
  // The signed scale mirrors the offset: center y 1 at scale -3 moves to -3.
  s.center = center * scale;
  s.size = glm::abs(size * a);
  if (kind == ShapeKind::Sphere) s.radius = radius * std::max({a.x, a.y, a.z});
  if (kind == ShapeKind::Capsule) {
    // The capsule stands along y: radius 0.5, height 2 at scale (2, 3, 1) give 1 and 6.
    s.radius = radius * std::max(a.x, a.z);
    s.height = height * a.y;
  }
  return s;
}

}  // namespace engine
