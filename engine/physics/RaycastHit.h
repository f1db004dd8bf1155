#pragma once
// One result of a query through engine::Physics: what was hit and where.
#include <glm/glm.hpp>

namespace engine {

class Collider;
class Rigidbody;

struct RaycastHit {
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;  // the collider's attached body, null for static colliders
  glm::vec3 point{0.0f};           // world point on the surface hit
  glm::vec3 normal{0.0f};          // unit surface normal there, facing the query
  float distance = 0.0f;           // units along the query direction; 0 for overlaps
};

}  // namespace engine
