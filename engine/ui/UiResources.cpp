#include "engine/ui/UiResources.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

}  // namespace

UiResourcePaths UiResourcePaths::InContent(const std::string& contentDir) {
  UiResourcePaths p;
  p.contentDir = contentDir;
  p.font.regularPath = "DejaVuSans.ttf";
  p.font.boldPath = "DejaVuSans-Bold.ttf";
  p.font.searchFolders = Font::SearchFolders(contentDir);
  return p;
}

bool UiResources::Load(const UiResourcePaths& paths) {
  attempted_ = true;
  std::string error;
  font_ = Font::Load(paths.font, &error);
  atlas_ = SpriteAtlas::Load(paths.contentDir, paths.spriteList, &error);
  lowerCase_.clear();
  white_ = nullptr;
  if (atlas_) {
    for (const SpriteAtlasEntry& e : atlas_->Sprites()) lowerCase_.emplace(Lower(e.name), &e);
    white_ = atlas_->Find("white");
  }
  uploadedTo_ = nullptr;
  return font_ && atlas_;
}

const SpriteAtlasEntry* UiResources::FindSprite(std::string_view name, std::string_view user) const {
  if (!atlas_) return nullptr;
  if (const SpriteAtlasEntry* e = atlas_->Find(name)) return e;
  if (auto it = lowerCase_.find(Lower(name)); it != lowerCase_.end()) return it->second;
  if (reported_.find(name) == reported_.end()) {
    reported_.emplace(name);
    Log::Error("[UI] No sprite named '{}' in the sprite list (asked for by '{}')", name, user);
  }
  return nullptr;
}

float UiResources::SpriteAspect(std::string_view name, std::string_view user) const {
  const SpriteAtlasEntry* e = FindSprite(name, user);
  return e ? e->Aspect() : 1.0f;
}

void UiResources::Upload(Renderer& renderer) {
  if (uploadedTo_ == &renderer) return;
  uploadedTo_ = &renderer;
  if (atlas_ && !atlas_->Page().IsEmpty()) {
    const RgbaImage& page = atlas_->Page();
    spriteTexture_ = renderer.CreateTexture(page.width, page.height, page.pixels);
  }
  if (font_) {
    const FontBitmap& bitmap = font_->Atlas();
    fontTexture_ = renderer.CreateTexture(bitmap.width, bitmap.height, bitmap.ToRgba());
  }
}

}  // namespace engine
