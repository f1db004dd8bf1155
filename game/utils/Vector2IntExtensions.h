#pragma once
// Helpers on integer 2D vectors; random values come from the current world's seeded generator.
#include <glm/glm.hpp>

namespace KobResources::KobUtils {

class Vector2IntExtensions {
 public:
  // A whole number from minMax.x to minMax.y, both included (an int, whatever the name says).
  static int RandomFloatMinMax(glm::ivec2 minMax);
};

}  // namespace KobResources::KobUtils
