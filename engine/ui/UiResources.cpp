/*
 * Gets the font and sprite atlas into memory, answers sprite lookups by name, and later puts the
 * pixels on a renderer. Load comes first and fills the atlases from a bake or from their sources;
 * Upload then makes the textures. After a load from the bake the atlases still lack their pixels,
 * and the remembered bake path tells Upload where to read them. The lookup table and the white
 * sprite point into the loaded atlas, so Load rebuilds them with it.
 */
#include "engine/ui/UiResources.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiBake.h"

namespace engine {
namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  // Taking each byte as unsigned char matters: std::tolower is undefined for the negative values
  // that bytes above 127 have where char is signed.
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

}  // namespace

UiResourcePaths UiResourcePaths::InContent(const std::string& contentDir) {
  UiResourcePaths p;
  p.contentDir = contentDir;
  p.font = Font::UiFont(Font::SearchFolders(contentDir));
  return p;
}

// The bake beside the content when it is fresh; otherwise the atlases are baked here, as the
// build would have, and a bake left stale by changed sources is reported.
void UiResources::LoadAtlases(const UiResourcePaths& paths) {
  const std::string bake = (std::filesystem::path(paths.contentDir) / UiBake::kFile).string();
  UiBake::State state = UiBake::State::Missing;
  // A path kept from an earlier load would make Upload read that bake instead of the pixels made
  // below.
  pendingPixels_.clear();
  if (std::optional<UiBake::Atlases> baked = UiBake::Read(paths, bake, state)) {
    font_ = std::move(baked->font);
    atlas_ = std::move(baked->sprites);
    pendingPixels_ = bake;
    return;
  }
  if (state == UiBake::State::Stale)
    Log::Warning("[UI] {} is stale: the font or the sprites changed since it was baked; baking them now", bake);
  if (state == UiBake::State::Broken) Log::Warning("[UI] {} cannot be read; baking the font and sprites now", bake);
  std::string error;
  font_ = Font::Load(paths.font, &error);
  atlas_ = SpriteAtlas::Load(paths.contentDir, paths.spriteList, &error);
}

bool UiResources::Load(const UiResourcePaths& paths) {
  attempted_ = true;
  LoadAtlases(paths);
  lowerCase_.clear();
  white_ = nullptr;
  if (atlas_) {
    // Of names that differ only in case, emplace keeps the first: with "Coin" listed before
    // "coin", "COIN" gives "Coin".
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
    // Load does not clear this set, so a name still missing after a reload is not logged again.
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
  // Set before the pixels are read, so a failed read is logged once and not on every call; only
  // another Load or a different renderer brings a new try.
  uploadedTo_ = &renderer;
  // Baked atlases bring their pixels only now, read straight from the bake.
  FontBitmap bakedFont = font_ ? FontBitmap{font_->Atlas().width, font_->Atlas().height, {}} : FontBitmap{};
  RgbaImage bakedPage = atlas_ ? RgbaImage{atlas_->Page().width, atlas_->Page().height, {}} : RgbaImage{};
  const bool baked = !pendingPixels_.empty();
  if (baked && !UiBake::ReadPixels(pendingPixels_, bakedFont, bakedPage))
    Log::Error("[UI] {}: cannot read the atlases' pixels", pendingPixels_);
  const RgbaImage& page = baked ? bakedPage : atlas_ ? atlas_->Page() : bakedPage;
  const FontBitmap& bitmap = baked ? bakedFont : font_ ? font_->Atlas() : bakedFont;
  if (atlas_ && !page.IsEmpty() && !page.pixels.empty())
    spriteTexture_ = renderer.CreateTexture(page.width, page.height, page.pixels);
  if (font_ && !bitmap.alpha.empty())
    fontTexture_ = renderer.CreateTexture(bitmap.width, bitmap.height, bitmap.ToRgba());
}

}  // namespace engine
