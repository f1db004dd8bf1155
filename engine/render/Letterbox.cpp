/*
 * Fits a column to the drawable's full height.
 */
#include "engine/render/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace engine {

ViewRect LetterboxPortrait(glm::ivec2 drawable, float portraitAspect) {
  drawable = glm::max(drawable, glm::ivec2(1));
  // The negated test also catches a NaN aspect.
  if (drawable.x <= drawable.y || !(portraitAspect > 0.0f)) return {{0, 0}, drawable};
  // 1920 × 1080 at 9/16: 607.5 rounds to 608, leaving 656 each side.
  const int width = std::clamp(static_cast<int>(std::lround(drawable.y * portraitAspect)), 1, drawable.x);
  return {{(drawable.x - width) / 2, 0}, {width, drawable.y}};
}

}  // namespace engine
