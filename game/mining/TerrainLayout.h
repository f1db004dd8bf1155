#pragma once
// A layout picture read into cells. Rows count as the terrain places them: row 0 is the bottom row
// of the picture. The top row and the rightmost column are not cells; the rightmost column, read
// downwards from just below the top-right corner, is the palette: its pixel k (k >= 1) is entry k
// and makes the block kind "Block" + k with at least two digits (Block01, Block02, ... Block12).
// A cell with alpha 0 is empty; any other alpha is raised to 255 and looked up in the palette,
// first entry first; a colour not in the palette is empty. Alpha below 255 marks an iron cell.
#include <glm/glm.hpp>

#include <string>
#include <vector>

#include "engine/render/RgbaImage.h"

namespace Orvane {

struct LayoutCell {
  int column = 0;  // picture column from the left
  int row = 0;     // picture row from the bottom
  int gridPositionX = 0;
  int gridPositionY = 0;  // picture row from the top: the reserved top row is 0
  int kind = 0;           // palette entry, 1 or more
  bool iron = false;
};

class TerrainLayout {
 public:
  // A side longer than this is no layout (every cell is a block with a body, and the palette is
  // walked for each one): a damaged or foreign picture is refused before it is decoded.
  static constexpr int kMaxSide = 512;

  // False with a reason for a picture too small to hold a cell and a palette entry (below 2 x 2)
  // or larger than kMaxSide on a side.
  bool Read(const engine::RgbaImage& image, std::string& error);
  // Empty when a picture of this size may be a layout; otherwise why not.
  static std::string CheckSize(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }
  // Entry 0 is the reserved transparent black; entries 1 ... Height() - 1 follow.
  const std::vector<glm::u8vec4>& Palette() const { return palette_; }
  // Block cells, by row from the bottom and in each row by column from the left.
  const std::vector<LayoutCell>& Cells() const { return cells_; }
  // Palette entries that are neither opaque nor unused (alpha 0): they can never match a cell.
  std::vector<int> TranslucentEntries() const;

  static std::string BlockTypeName(int kind);
  // The palette of a picture (entry 0 first), as the terrain rebuilds it at each load.
  static std::vector<glm::u8vec4> GetReferences(const engine::RgbaImage& image);

 private:
  int KindOf(glm::u8vec4 colour) const;

  int width_ = 0;
  int height_ = 0;
  std::vector<glm::u8vec4> palette_;
  std::vector<LayoutCell> cells_;
};

}  // namespace Orvane
