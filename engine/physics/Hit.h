#pragma once
// One result of a world query.
#include <cstdint>
#include <glm/glm.hpp>

#include "engine/physics/BodyId.h"

namespace engine {

struct Hit {
  BodyId body;
  std::uint64_t userId = 0;  // BodyDesc::userId of the body hit
  float distance = 0.0f;     // metres travelled along the query direction; 0 for overlaps
  glm::vec3 point{0.0f};     // world point on the hit body's surface
  glm::vec3 normal{0.0f};    // unit surface normal at point, facing the query shape
};

}  // namespace engine
