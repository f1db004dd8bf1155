#pragma once
// The UI's sprites by name, read from the sprite list (see SpriteAtlasList.h). Each sprite keeps
// its own pixels, and all of them are also packed into one RGBA page so a renderer can draw any
// mix of sprites from a single texture. CPU only.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/RgbaImage.h"
#include "engine/ui/SpriteAtlasEntry.h"

struct stbrp_rect;

namespace engine {

// The UI's sprite list, relative to the content folder.
inline constexpr const char* kSpriteListFile = "ui/sprites.json";

class SpriteAtlas {
 public:
  // listFile is relative to contentDir, and so is every image path inside it. On failure returns
  // nothing, logs the reason and stores it in error when given; the message names the file.
  static std::optional<SpriteAtlas> Load(const std::string& contentDir, const std::string& listFile,
                                         std::string* error = nullptr);
  // The same without logging: error says what is wrong.
  static std::optional<SpriteAtlas> Read(const std::string& contentDir, const std::string& listFile,
                                         std::string& error);
  // Whether Load would succeed (list, pictures, borders, page size), without building the page;
  // content validation collects error.
  static bool Check(const std::string& contentDir, const std::string& listFile, std::string& error);
  // An atlas put together from parts baked before (UiBake), as they are: the page may come without
  // its pixels, and the sprites' images with their sizes only.
  static SpriteAtlas FromParts(std::vector<SpriteAtlasEntry> sprites, RgbaImage page);

  const SpriteAtlasEntry* Find(std::string_view name) const;
  // Width over height of a sprite, 1 for a name that is not in the atlas.
  float Aspect(std::string_view name) const;
  std::span<const SpriteAtlasEntry> Sprites() const { return sprites_; }  // sorted by name
  const RgbaImage& Page() const { return page_; }

 private:
  bool Prepare(const std::string& contentDir, const std::string& listFile, std::string& problem,
               std::vector<stbrp_rect>& rects, int& pageSize);

  std::vector<SpriteAtlasEntry> sprites_;
  RgbaImage page_;
};

}  // namespace engine
