/*
 * Caches renderer handles by the settings that produced them, so equal requests share one
 * resource. Each lookup inserts an empty entry first and fills it only if the key was new.
 * MaterialFor resolves its texture through Texture, so materials share textures too.
 */
#include "engine/render/SceneResources.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/data/ContentLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"

namespace engine {

bool SceneResources::MaterialKey::operator<(const MaterialKey& o) const { return Tied() < o.Tied(); }

MeshId SceneResources::Primitive(const PrimitiveKey& key) {
  auto [it, added] = meshes_.try_emplace(key);
  if (added) it->second = renderer_.CreateMesh(PrimitiveMeshes::Build(key));
  return it->second;
}

MaterialId SceneResources::MaterialFor(const MeshRenderer& r) {
  // The key must hold every field copied into desc below. One left out would let two different
  // looks share whichever material was made first.
  const MaterialKey key{r.color.r, r.color.g,     r.color.b,        r.color.a,     r.texture,
                        r.lit,     r.castShadows, r.receiveShadows, r.transparent, r.glint};
  auto [it, added] = materials_.try_emplace(key);
  if (!added) return it->second;
  MaterialDesc desc;
  desc.color = r.color.ToVec4();
  desc.texture = r.texture.empty() ? TextureId{} : Texture(r.texture);
  desc.lit = r.lit;
  desc.castShadows = r.castShadows;
  desc.receiveShadows = r.receiveShadows;
  desc.transparent = r.transparent;
  desc.glint = r.glint;
  it->second = renderer_.CreateMaterial(desc);
  return it->second;
}

TextureId SceneResources::Texture(const std::string& contentPath) {
  auto [it, added] = textures_.try_emplace(contentPath);
  if (!added) return it->second;
  const ContentLibrary* library = ContentLibrary::Current();
  const std::string file = library ? library->Dir() + "/" + contentPath : contentPath;
  std::string error;
  // A failed load leaves a null handle in the map, so later requests return it without reading the
  // file or logging again.
  it->second = renderer_.LoadTexture(file, error);
  if (!it->second) Log::Error("[Render] Texture '{}' cannot be loaded: {}", contentPath, error);
  return it->second;
}

TextureId SceneResources::ParticleSprite() {
  if (particleSprite_) return particleSprite_;
  // A soft round dot: white, with alpha falling from the centre to the rim.
  constexpr int kSize = 32;
  std::vector<std::uint8_t> pixels(kSize * kSize * 4, 255);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      // Pixel centres are mapped to -1..1, so column 0 lands at -0.96875 and column 31 at 0.96875.
      const float dx = (x + 0.5f) / kSize * 2.0f - 1.0f, dy = (y + 0.5f) / kSize * 2.0f - 1.0f;
      const float edge = std::clamp((1.0f - std::sqrt(dx * dx + dy * dy)) / 0.5f, 0.0f, 1.0f);
      // Smoothstep of edge: full alpha up to half the radius, 127 at 0.75, and 0 from the rim out
      // to the corners.
      pixels[(y * kSize + x) * 4 + 3] = static_cast<std::uint8_t>(edge * edge * (3.0f - 2.0f * edge) * 255.0f);
    }
  particleSprite_ = renderer_.CreateTexture(kSize, kSize, pixels);
  return particleSprite_;
}

}  // namespace engine
