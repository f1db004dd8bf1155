#pragma once
// An axis-aligned rectangle in screen pixels (origin top-left, y down).
#include <glm/vec2.hpp>

namespace engine {

struct ScreenRect {
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};

  // Half-open, so rects that share an edge never both contain a point.
  bool Contains(glm::vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x < max.x && p.y < max.y; }
  glm::vec2 Center() const { return (min + max) * 0.5f; }
};

}  // namespace engine
