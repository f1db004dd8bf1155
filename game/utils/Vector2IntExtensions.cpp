#include "game/utils/Vector2IntExtensions.h"

#include "engine/core/Random.h"

namespace KobResources::KobUtils {

// The engine's integer range leaves out its maximum.
int Vector2IntExtensions::RandomFloatMinMax(glm::ivec2 minMax) { return engine::Random::Range(minMax.x, minMax.y + 1); }

}  // namespace KobResources::KobUtils
