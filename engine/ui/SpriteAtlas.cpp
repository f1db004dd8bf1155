/*
 * Turns the sprite list into decoded images and one square page that holds a padded copy of each.
 * Prepare does the part that can fail: it reads the list, loads the pictures, sorts the sprites by
 * name and finds the page size. Check stops there, Read goes on to copy pixels and compute texture
 * coordinates, and Load wraps Read with logging. The sort has to come before packing, because a
 * packed rectangle refers to its sprite by index, and Find searches that same order.
 */
#include "engine/ui/SpriteAtlas.h"

#define STBRP_STATIC
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>

#include <algorithm>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/data/ContentCheck.h"
#include "engine/render/ImageFile.h"
#include "engine/ui/SpriteAtlasList.h"

namespace engine {

namespace {

// Each sprite's edge pixels are repeated this far around it in the page so that filtering at the
// sprite's border never picks up a neighbour.
constexpr int kPadding = 2;
constexpr int kFirstPageSize = 256;
constexpr int kMaxPageSize = 4096;

// Returns an empty string on success, otherwise the message. Name, file and border are filled in
// only after both checks pass, so a failed entry may hold just its image.
std::string LoadEntry(const std::string& contentDir, const std::string& listPath, const SpriteAtlasListItem& item,
                      SpriteAtlasEntry& out) {
  std::string path = (std::filesystem::path(contentDir) / item.file).string();
  std::string reason;
  if (!ImageFile::Load(path, out.image, reason)) {
    return listPath + ": sprite '" + item.name + "': " + reason;  // the reason names the image file
  }
  const SpriteBorder& b = item.border;
  // Opposite edges may meet but not overlap: 24 + 24 fits an image 48 wide and is refused at 47.
  // ReadEdge caps an edge at 1 << 20, so these sums cannot overflow an int.
  if (b.left + b.right > out.image.width || b.top + b.bottom > out.image.height) {
    return listPath + ": sprite '" + item.name + "': border is larger than the " + std::to_string(out.image.width) +
           " x " + std::to_string(out.image.height) + " image " + path;
  }
  out.name = item.name;
  out.file = item.file;
  out.border = item.border;
  return {};
}

// atX and atY are where the image's own corner goes, not the padding's, so kPadding pixels must be
// free on every side. The loop overruns the image and clamping picks the nearest edge pixel: a 4
// pixel wide image at atX 2 fills columns 0 to 7, with columns 0 and 1 repeating its first pixel.
void Blit(const RgbaImage& from, RgbaImage& to, int atX, int atY) {
  for (int y = -kPadding; y < from.height + kPadding; ++y) {
    for (int x = -kPadding; x < from.width + kPadding; ++x) {
      int sx = std::clamp(x, 0, from.width - 1), sy = std::clamp(y, 0, from.height - 1);
      const std::uint8_t* src = &from.pixels[(static_cast<std::size_t>(sy) * from.width + sx) * 4];
      std::uint8_t* dst = &to.pixels[(static_cast<std::size_t>(atY + y) * to.width + atX + x) * 4];
      std::copy(src, src + 4, dst);
    }
  }
}

// Finds the smallest square page (a power of two) that holds every sprite with its padding.
bool PackRects(std::span<const SpriteAtlasEntry> sprites, std::vector<stbrp_rect>& rects, int& pageSize) {
  for (pageSize = kFirstPageSize; pageSize <= kMaxPageSize; pageSize *= 2) {
    // The packer writes its results into the rectangles, so each attempt starts from fresh ones.
    rects.clear();
    for (std::size_t i = 0; i < sprites.size(); ++i) {
      const RgbaImage& image = sprites[i].image;
      // The id is the sprite's index, which Read uses to get back from rectangle to sprite. A 100
      // x 50 image asks for 104 x 54.
      rects.push_back({static_cast<int>(i), image.width + 2 * kPadding, image.height + 2 * kPadding, 0, 0, 0});
    }
    // One node per pixel of page width lets the packer place rectangles at exact x positions
    // instead of rounding their widths up.
    std::vector<stbrp_node> nodes(static_cast<std::size_t>(pageSize));
    stbrp_context context;
    stbrp_init_target(&context, pageSize, pageSize, nodes.data(), pageSize);
    if (stbrp_pack_rects(&context, rects.data(), static_cast<int>(rects.size()))) return true;
  }
  return false;
}

// --validate reads the UI's sprite list and every picture in it, as the UI does when it starts.
// Content without a sprite list has no UI to draw, and nothing to check.
void CheckSpriteList(const std::string& contentDir, std::vector<std::string>& errors) {
  std::error_code ec;
  // With the error_code overload a path that cannot be queried counts as absent rather than
  // throwing.
  if (!std::filesystem::exists(std::filesystem::path(contentDir) / kSpriteListFile, ec)) return;
  std::string problem;
  if (!SpriteAtlas::Check(contentDir, kSpriteListFile, problem)) errors.push_back(problem);
}
ORVANE_REGISTER_CONTENT_CHECK(CheckSpriteList);

}  // namespace

std::optional<SpriteAtlas> SpriteAtlas::Load(const std::string& contentDir, const std::string& listFile,
                                             std::string* error) {
  std::string problem;
  std::optional<SpriteAtlas> atlas = Read(contentDir, listFile, problem);
  if (atlas) return atlas;
  Log::Error("[SpriteAtlas] {}", problem);
  // The caller's string is written on failure only; after a success it keeps whatever it held.
  if (error) *error = problem;
  return std::nullopt;
}

bool SpriteAtlas::Check(const std::string& contentDir, const std::string& listFile, std::string& problem) {
  SpriteAtlas atlas;
  std::vector<stbrp_rect> rects;
  int pageSize = 0;
  return atlas.Prepare(contentDir, listFile, problem, rects, pageSize);
}

std::optional<SpriteAtlas> SpriteAtlas::Read(const std::string& contentDir, const std::string& listFile,
                                             std::string& problem) {
  SpriteAtlas atlas;
  std::vector<stbrp_rect> rects;
  int pageSize = 0;
  if (!atlas.Prepare(contentDir, listFile, problem, rects, pageSize)) return std::nullopt;
  // The page starts fully transparent, so space that no sprite covers stays that way.
  atlas.page_ = {pageSize, pageSize, std::vector<std::uint8_t>(static_cast<std::size_t>(pageSize) * pageSize * 4, 0)};
  float texel = 1.0f / static_cast<float>(pageSize);
  for (const stbrp_rect& r : rects) {
    SpriteAtlasEntry& sprite = atlas.sprites_[static_cast<std::size_t>(r.id)];
    Blit(sprite.image, atlas.page_, r.x + kPadding, r.y + kPadding);
    // The coordinates leave the padding out. A 100 x 50 sprite packed at (0, 0) of a 256 page runs
    // from 2/256 to 102/256 across and from 2/256 to 52/256 down.
    sprite.uvMin = glm::vec2(r.x + kPadding, r.y + kPadding) * texel;
    sprite.uvMax = sprite.uvMin + glm::vec2(sprite.image.width, sprite.image.height) * texel;
  }
  return atlas;
}

// Everything that can fail: the list, each picture and its border, and a page that holds them all.
bool SpriteAtlas::Prepare(const std::string& contentDir, const std::string& listFile, std::string& problem,
                          std::vector<stbrp_rect>& rects, int& pageSize) {
  const std::string listPath = (std::filesystem::path(contentDir) / listFile).string();
  std::optional<std::vector<SpriteAtlasListItem>> items = SpriteAtlasList::Read(listPath, problem);
  if (!items) return false;
  sprites_.resize(items->size());
  for (std::size_t i = 0; i < items->size(); ++i) {
    problem = LoadEntry(contentDir, listPath, (*items)[i], sprites_[i]);
    if (!problem.empty()) return false;
  }
  std::sort(sprites_.begin(), sprites_.end(),
            [](const SpriteAtlasEntry& a, const SpriteAtlasEntry& b) { return a.name < b.name; });
  if (PackRects(sprites_, rects, pageSize)) return true;
  problem = listPath + ": sprites do not fit a " + std::to_string(kMaxPageSize) + " px page";
  return false;
}

// Nothing is sorted here: the sprites must arrive in name order or Find will miss some.
SpriteAtlas SpriteAtlas::FromParts(std::vector<SpriteAtlasEntry> sprites, RgbaImage page) {
  SpriteAtlas atlas;
  atlas.sprites_ = std::move(sprites);
  atlas.page_ = std::move(page);
  return atlas;
}

// Binary search by name. The result points into sprites_, so it must not be used after the atlas
// is gone; an unknown name gives null.
const SpriteAtlasEntry* SpriteAtlas::Find(std::string_view name) const {
  auto it = std::lower_bound(sprites_.begin(), sprites_.end(), name,
                             [](const SpriteAtlasEntry& s, std::string_view n) { return s.name < n; });
  return it != sprites_.end() && it->name == name ? &*it : nullptr;
}

float SpriteAtlas::Aspect(std::string_view name) const {
  const SpriteAtlasEntry* sprite = Find(name);
  return sprite ? sprite->Aspect() : 1.0f;
}

}  // namespace engine
