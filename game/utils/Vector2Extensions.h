#pragma once
// Helpers on 2D vectors; random values come from the current world's seeded generator.
#include <glm/glm.hpp>

namespace KobResources::KobUtils {

class Vector2Extensions {
 public:
  // Uniform between minMax.x and minMax.y, both included.
  static float RandomFloatMinMax(glm::vec2 minMax);
  static glm::vec3 FromPlaneToVector3(glm::vec2 v) { return {v.x, 0.0f, v.y}; }
  // The roots of a t^2 + b t + c = 0 for (a, b, c): ((-b + sqrt(d)) / 2a, (-b - sqrt(d)) / 2a);
  // not-a-number when the discriminant d is negative.
  static glm::vec2 QuadraticFormula(glm::vec3 equation);
};

}  // namespace KobResources::KobUtils
