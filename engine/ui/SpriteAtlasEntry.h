#pragma once
// One sprite of a SpriteAtlas: its own pixels plus where the atlas page holds a copy.
#include <glm/vec2.hpp>
#include <string>

#include "engine/render/RgbaImage.h"

namespace engine {

// Pixels at each edge that keep their size when the sprite is stretched (nine-slice drawing).
struct SpriteBorder {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  bool IsZero() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
  bool operator==(const SpriteBorder&) const = default;
};

struct SpriteAtlasEntry {
  std::string name;
  std::string file;  // as listed: relative to the content folder
  RgbaImage image;
  SpriteBorder border;
  glm::vec2 uvMin{0.0f};  // the sprite's pixels in the atlas page, top-left corner, 0..1
  glm::vec2 uvMax{0.0f};

  float Aspect() const { return image.height > 0 ? static_cast<float>(image.width) / image.height : 1.0f; }
};

}  // namespace engine
