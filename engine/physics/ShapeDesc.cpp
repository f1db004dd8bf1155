#include "engine/physics/BodyDesc.h"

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

}  // namespace engine
