#pragma once
// One UI quad in screen pixels (origin top-left, y down). Corners are given one by one so
// rotated and skewed quads need nothing special. Colours are sRGB, blended as they are.
#include <glm/glm.hpp>

#include <array>
#include <optional>

#include "engine/render/RenderHandle.h"

namespace engine {

struct Rect2D {
  glm::vec2 min{0.0f};  // top-left, pixels
  glm::vec2 max{0.0f};  // bottom-right, pixels
};

struct Quad2D {
  // top-left, top-right, bottom-right, bottom-left of the unrotated quad
  std::array<glm::vec2, 4> corners{};
  glm::vec4 uv{0.0f, 0.0f, 1.0f, 1.0f};  // u0, v0 (at the top-left corner), u1, v1
  glm::vec4 color{1.0f};
  TextureId texture;           // null: the white texture
  std::optional<Rect2D> clip;  // pixels outside are not drawn

  static Quad2D FromRect(const Rect2D& r, const glm::vec4& color, TextureId texture = {},
                         const glm::vec4& uv = {0.0f, 0.0f, 1.0f, 1.0f}) {
    Quad2D q;
    q.corners = {r.min, {r.max.x, r.min.y}, r.max, {r.min.x, r.max.y}};
    q.uv = uv;
    q.color = color;
    q.texture = texture;
    return q;
  }
};

}  // namespace engine
