#pragma once
// What rich text parses into and layout consumes: a list of runs, each either a stretch of text
// in one style or one inline sprite.
#include <glm/vec4.hpp>
#include <optional>
#include <string>

namespace engine {

struct TextStyle {
  bool bold = false;
  std::optional<glm::vec4> color;  // RGBA, each 0..1; empty = the label's own colour
  float size = 1.0f;               // pixels per em, or a factor of the label's size when sizeIsFactor
  bool sizeIsFactor = true;

  float ResolveSize(float labelSize) const { return sizeIsFactor ? labelSize * size : size; }
  bool operator==(const TextStyle&) const = default;
};

enum class TextRunKind { Text, Sprite };

struct TextRun {
  TextRunKind kind = TextRunKind::Text;
  std::string text;  // UTF-8 for a text run, the sprite's name for a sprite run
  TextStyle style;   // a sprite takes its size and colour alpha from the style around it

  bool operator==(const TextRun&) const = default;
};

}  // namespace engine
