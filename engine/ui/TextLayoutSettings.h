#pragma once
// Inputs of a text layout besides the runs and the font. Lengths are in pixels of the canvas the
// label lives in; the box's origin is its top-left corner and y grows downwards.
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string_view>

namespace engine {

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

struct TextLayoutSettings {
  glm::vec2 boxSize{0.0f};  // the label's rectangle; its width is where wrapping happens
  float fontSize = 32.0f;   // pixels per em for text without a size tag
  HorizontalAlign horizontal = HorizontalAlign::Left;
  VerticalAlign vertical = VerticalAlign::Top;
  bool wrap = true;          // off: lines end only at '\n' and may run past the box
  float lineSpacing = 1.0f;  // factor on the font's own distance between baselines
  glm::vec4 color{1.0f};     // RGBA 0..1 for text without a colour tag
  // Width over height of a sprite by name; sprites are square when this is empty.
  std::function<float(std::string_view)> spriteAspect;
};

}  // namespace engine
