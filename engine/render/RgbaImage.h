#pragma once
// Pixels in memory: 4 bytes per pixel (r, g, b, a), rows top to bottom.
#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace engine {

struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;

  bool IsEmpty() const { return width <= 0 || height <= 0; }
  // x from the left, y from the top; both must lie inside the image.
  glm::u8vec4 At(int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
    return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
  }
};

}  // namespace engine
