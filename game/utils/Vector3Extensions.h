#pragma once
// Helpers on 3D vectors; random values come from the current world's seeded generator.
#include <glm/glm.hpp>

namespace KobResources::KobUtils {

class Vector3Extensions {
 public:
  // Each component clamped to its own [min, max].
  static glm::vec3 Clamp(glm::vec3 v, glm::vec3 min, glm::vec3 max) { return glm::clamp(v, min, max); }
  // Each component uniform between its bounds, both included.
  static glm::vec3 RandomVector3(glm::vec3 min, glm::vec3 max);
  static glm::vec2 ToVector2XZ(glm::vec3 v) { return {v.x, v.z}; }
};

}  // namespace KobResources::KobUtils
