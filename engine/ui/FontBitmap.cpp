/*
 * Fills an RGBA buffer with 255, then writes coverage into every fourth byte.
 */
#include "engine/ui/FontBitmap.h"

namespace engine {

std::vector<std::uint8_t> FontBitmap::ToRgba() const {
  std::vector<std::uint8_t> rgba(alpha.size() * 4, 255);
  for (std::size_t i = 0; i < alpha.size(); ++i) rgba[i * 4 + 3] = alpha[i];
  return rgba;
}

}  // namespace engine
