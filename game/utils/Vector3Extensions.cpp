/*
 * Builds a random vector from one engine draw per axis.
 */
#include "game/utils/Vector3Extensions.h"

#include "engine/core/Random.h"

namespace KobResources::KobUtils {

glm::vec3 Vector3Extensions::RandomVector3(glm::vec3 min, glm::vec3 max) {
  // Drawn in the order x, y, z; another order changes what a seed yields.
  const float x = engine::Random::Range(min.x, max.x);
  const float y = engine::Random::Range(min.y, max.y);
  const float z = engine::Random::Range(min.z, max.z);
  return {x, y, z};
}

}  // namespace KobResources::KobUtils
