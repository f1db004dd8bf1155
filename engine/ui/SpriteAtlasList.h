#pragma once
// The sprite list file (content/ui/sprites.json): an object from sprite name to either the PNG's
// path relative to the content folder, or an object with "file" and an optional "border" (one
// number for every edge, or [left, top, right, bottom] in pixels):
//   { "coin": "ui/coin.png", "panel": { "file": "ui/panel.png", "border": [24, 24, 24, 24] } }
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/SpriteAtlasEntry.h"

namespace engine {

struct SpriteAtlasListItem {
  std::string name;
  std::string file;
  SpriteBorder border;
};

class SpriteAtlasList {
 public:
  // Nothing on failure, with a message naming the file, the JSON path and what was expected.
  static std::optional<std::vector<SpriteAtlasListItem>> Read(const std::string& path, std::string& error);
  static std::optional<std::vector<SpriteAtlasListItem>> Parse(const std::string& text, const std::string& path,
                                                               std::string& error);
};

}  // namespace engine
