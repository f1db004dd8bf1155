/*
 * Draws a float from the engine's random generator and solves quadratics in closed form.
 */
#include "game/utils/Vector2Extensions.h"

#include <cmath>

#include "engine/core/Random.h"

namespace KobResources::KobUtils {

float Vector2Extensions::RandomFloatMinMax(glm::vec2 minMax) { return engine::Random::Range(minMax.x, minMax.y); }

glm::vec2 Vector2Extensions::QuadraticFormula(glm::vec3 e) {
  // For (1, -3, 2) the root is 1, giving (2, 1).
  const float root = std::sqrt(e.y * e.y - 4.0f * e.x * e.z);
  return {(-e.y + root) / (2.0f * e.x), (-e.y - root) / (2.0f * e.x)};
}

}  // namespace KobResources::KobUtils
