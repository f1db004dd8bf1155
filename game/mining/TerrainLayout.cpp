#include "game/mining/TerrainLayout.h"

#include <fmt/format.h>

namespace Orvane {

std::string TerrainLayout::BlockTypeName(int kind) { return fmt::format("Block{:02}", kind); }

std::vector<glm::u8vec4> TerrainLayout::GetReferences(const engine::RgbaImage& image) {
  std::vector<glm::u8vec4> palette{glm::u8vec4(0, 0, 0, 0)};
  // Entry k lies k pixels below the top-right corner, which is picture row k from the top.
  for (int k = 1; k < image.height; ++k) palette.push_back(image.At(image.width - 1, k));
  return palette;
}

std::string TerrainLayout::CheckSize(int width, int height) {
  if (width < 2 || height < 2)
    return fmt::format("a layout picture needs at least 2 x 2 pixels (cells and a palette column), not {} x {}", width,
                       height);
  if (width > kMaxSide || height > kMaxSide)
    return fmt::format("a layout picture may be at most {} x {} pixels, not {} x {}", kMaxSide, kMaxSide, width,
                       height);
  return {};
}

bool TerrainLayout::Read(const engine::RgbaImage& image, std::string& error) {
  cells_.clear();
  width_ = image.width;
  height_ = image.height;
  if (std::string problem = CheckSize(width_, height_); !problem.empty()) {
    error = std::move(problem);
    palette_.clear();
    return false;
  }
  palette_ = GetReferences(image);
  for (int row = 0; row < height_ - 1; ++row) {
    const int fromTop = height_ - 1 - row;
    for (int column = 0; column < width_ - 1; ++column) {
      const glm::u8vec4 pixel = image.At(column, fromTop);
      if (pixel.a == 0) continue;
      const int kind = KindOf(pixel);
      if (kind == 0) continue;
      cells_.push_back({column, row, column, fromTop, kind, pixel.a < 255});
    }
  }
  return true;
}

int TerrainLayout::KindOf(glm::u8vec4 colour) const {
  colour.a = 255;
  // Entry 0 is skipped: it is the reserved colour that never matches. Palettes are a handful of
  // entries, so a walk beats any map here.
  for (std::size_t k = 1; k < palette_.size(); ++k)
    if (palette_[k] == colour) return static_cast<int>(k);
  return 0;
}

std::vector<int> TerrainLayout::TranslucentEntries() const {
  std::vector<int> out;
  for (std::size_t k = 1; k < palette_.size(); ++k)
    if (palette_[k].a != 0 && palette_[k].a != 255) out.push_back(static_cast<int>(k));
  return out;
}

}  // namespace Orvane
