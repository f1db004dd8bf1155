#pragma once
// What a text layout produces, in the box's pixel space (origin top-left, y down): quads to draw
// from the font atlas, inline sprites to draw from the sprite atlas, and the lines they sit on.
#include <cstddef>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>

namespace engine {

struct GlyphQuad {
  glm::vec2 min{0.0f};    // top-left corner, pixels
  glm::vec2 max{0.0f};    // bottom-right corner, pixels
  glm::vec2 uvMin{0.0f};  // font atlas coordinates of min
  glm::vec2 uvMax{0.0f};
  glm::vec4 color{1.0f};
};

struct SpriteQuad {
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};
  std::string name;       // the sprite to draw stretched over the quad
  glm::vec4 color{1.0f};  // white tinted only by the surrounding alpha
};

struct TextLine {
  glm::vec2 min{0.0f};  // left end of the line's advance at the top of the line
  glm::vec2 max{0.0f};  // right end (trailing spaces left out) at the bottom
  float baseline = 0.0f;
  std::size_t firstGlyph = 0;  // this line's quads in Glyphs(): [firstGlyph, firstGlyph + glyphCount)
  std::size_t glyphCount = 0;
};

}  // namespace engine
