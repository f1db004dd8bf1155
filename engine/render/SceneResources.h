#pragma once
// The renderer resources scene components share: one mesh per distinct primitive setting, one
// material per distinct look, one texture per file, and the particle sprite. Made on first use
// and kept for the renderer's life, so thousands of equal blocks cost one mesh and one material.
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>

#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/RenderHandle.h"

namespace engine {

class MeshRenderer;
class Renderer;

class SceneResources {
 public:
  explicit SceneResources(Renderer& renderer) : renderer_(renderer) {}

  MeshId Primitive(const PrimitiveKey& key);
  MaterialId MaterialFor(const MeshRenderer& r);
  // A texture from the content folder; a file that cannot be read is reported once, naming it,
  // and draws as plain white.
  TextureId Texture(const std::string& contentPath);
  TextureId ParticleSprite();

 private:
  struct MaterialKey {
    float r, g, b, a;
    std::string texture;
    bool lit, castShadows, receiveShadows, transparent;
    float glint;
    // Spelt out: a defaulted <=> needs std::string's own, which older standard libraries lack.
    auto Tied() const -> decltype(auto) {
      return std::tie(r, g, b, a, texture, lit, castShadows, receiveShadows, transparent, glint);
    }
    bool operator<(const MaterialKey& o) const;
  };

  Renderer& renderer_;
  std::unordered_map<PrimitiveKey, MeshId, PrimitiveKeyHash> meshes_;
  std::map<MaterialKey, MaterialId> materials_;
  std::map<std::string, TextureId> textures_;
  TextureId particleSprite_;
};

}  // namespace engine
