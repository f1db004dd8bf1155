#pragma once
// The baked glyph atlas of a Font: one coverage byte per pixel, rows top to bottom.
#include <cstdint>
#include <vector>

namespace engine {

struct FontBitmap {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> alpha;  // width * height coverage values, 0 = empty, 255 = inside

  // White pixels carrying the coverage as alpha, for renderers that only take RGBA textures.
  std::vector<std::uint8_t> ToRgba() const;
};

}  // namespace engine
