#pragma once
// The renderer's meshes, textures and materials, behind generation-checked handles.
#include <GLES3/gl3.h>
#include <glm/glm.hpp>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/HandlePool.h"
#include "engine/render/GlMesh.h"
#include "engine/render/GlTexture.h"
#include "engine/render/MaterialDesc.h"
#include "engine/render/MeshData.h"
#include "engine/render/RenderHandle.h"
#include "engine/render/TextureFilter.h"

namespace engine {

class RenderResources {
 public:
  RenderResources();

  MeshId CreateMesh(const MeshData& data);
  bool UpdateMesh(MeshId id, const MeshData& data);
  bool DestroyMesh(MeshId id) { return meshes_.Remove(id); }
  GlMesh* Mesh(MeshId id) { return meshes_.Get(id); }

  // If the byte count does not fit the size, fills error and returns a null handle; on success
  // error is left untouched.
  TextureId CreateTexture(int width, int height, std::span<const std::uint8_t> rgba, TextureFilter filter,
                          TextureWrap wrap, std::string& error);
  bool UpdateTexture(TextureId id, int width, int height, std::span<const std::uint8_t> rgba);
  bool DestroyTexture(TextureId id) { return textures_.Remove(id); }
  const GlTexture* Texture(TextureId id) const { return textures_.Get(id); }
  // The GL name to bind: the texture, or white for a null or stale handle.
  GLuint TextureName(TextureId id) const;

  MaterialId CreateMaterial(const MaterialDesc& desc);
  MaterialDesc* Material(MaterialId id) { return materials_.Get(id); }
  bool DestroyMaterial(MaterialId id) { return materials_.Remove(id); }
  // Materials that differ only in colour share a draw class: the colour travels with each
  // instance, so one instanced draw covers them all. Only for a live handle.
  std::uint32_t DrawClass(MaterialId id) const { return drawClass_[id.index]; }
  // The colour each instance carries: linear rgb and alpha, converted once per colour, not per draw.
  const glm::vec4& InstanceColor(MaterialId id) const { return instanceColor_[id.index]; }
  bool SetMaterialColor(MaterialId id, const glm::vec4& srgb);

 private:
  // Everything of a material a draw sets once for all its instances.
  struct DrawState {
    TextureId texture;
    bool lit, castShadows, receiveShadows, transparent;
    float glint;
    bool operator==(const DrawState&) const = default;
  };
  std::uint32_t ClassOf(const MaterialDesc& desc);

  HandlePool<GlMesh, MeshId> meshes_;
  HandlePool<GlTexture, TextureId> textures_;
  HandlePool<MaterialDesc, MaterialId> materials_;
  std::vector<std::uint32_t> drawClass_;  // by material slot
  std::vector<glm::vec4> instanceColor_;  // by material slot
  std::vector<DrawState> classes_;        // by draw class; a game has a few dozen at most
  // Kept outside the pool, so no handle can destroy the fallback that TextureName relies on.
  GlTexture white_;
};

}  // namespace engine
