#pragma once
// What UI drawing needs besides the element tree: the font, the sprite atlas and, in a window,
// their two textures on the renderer. Loading failures are logged once, naming the file; a label
// without a font lays out nothing and a missing sprite draws as a plain rectangle.
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/RenderHandle.h"
#include "engine/ui/Font.h"
#include "engine/ui/SpriteAtlas.h"

namespace engine {

class Renderer;

struct UiResourcePaths {
  std::string contentDir;  // sprite list and its images are relative to this
  std::string spriteList = "ui/sprites.json";
  FontDesc font;
  // The content folder's sprite list, and its fonts looked for in Font::SearchFolders.
  static UiResourcePaths InContent(const std::string& contentDir);
};

class UiResources {
 public:
  // Loads what the paths name; false when anything failed (the rest is still usable).
  bool Load(const UiResourcePaths& paths);
  bool Loaded() const { return attempted_; }

  const Font* GetFont() const { return font_ ? &*font_ : nullptr; }
  const SpriteAtlas* Atlas() const { return atlas_ ? &*atlas_ : nullptr; }
  // By exact name, else ignoring case ("COIN" finds "coin"); null, and one logged error per name,
  // when the atlas has no such sprite. `user` names who asked, for the message.
  const SpriteAtlasEntry* FindSprite(std::string_view name, std::string_view user = {}) const;
  // Width over height of the sprite FindSprite gives, 1 when there is none.
  float SpriteAspect(std::string_view name, std::string_view user = {}) const;

  // Window only: the atlas textures on this renderer, made on first use and again for a new one.
  void Upload(Renderer& renderer);
  TextureId SpriteTexture() const { return spriteTexture_; }
  TextureId FontTexture() const { return fontTexture_; }
  // A white pixel in the sprite page (the "white" sprite), so plain rectangles batch with sprites.
  const SpriteAtlasEntry* White() const { return white_; }

 private:
  void LoadAtlases(const UiResourcePaths& paths);

  bool attempted_ = false;
  std::optional<Font> font_;
  std::optional<SpriteAtlas> atlas_;
  std::unordered_map<std::string, const SpriteAtlasEntry*> lowerCase_;
  const SpriteAtlasEntry* white_ = nullptr;
  mutable std::set<std::string, std::less<>> reported_;
  Renderer* uploadedTo_ = nullptr;
  std::string pendingPixels_;  // the bake whose pixels the atlases still lack
  TextureId spriteTexture_, fontTexture_;
};

}  // namespace engine
