#pragma once
// Where the game's portrait view sits in a window. A phone game is laid out for a tall screen; a
// landscape window (a desktop, a tablet turned sideways) shows it as a centred portrait column with
// bars on both sides instead of stretching the canvas and the camera across the width.
#include <glm/glm.hpp>

namespace engine {

struct ViewRect {
  glm::ivec2 origin{0};  // top-left corner in drawable pixels
  glm::ivec2 size{1};

  // The same corner counted from the bottom-left, as GL's viewport and scissor boxes count.
  glm::ivec2 BottomLeftIn(glm::ivec2 drawable) const { return {origin.x, drawable.y - origin.y - size.y}; }
};

// `portraitAspect` is width over height of the view the game is designed for (9/16 for 1080 × 1920).
// A drawable at least as tall as it is wide is used whole; a wider one gets the tallest column of
// that aspect, centred.
ViewRect LetterboxPortrait(glm::ivec2 drawable, float portraitAspect = 9.0f / 16.0f);

}  // namespace engine
