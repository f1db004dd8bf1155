/*
 * Keeps meshes, textures and material descriptions in handle pools, with two tables beside the
 * materials, indexed by material slot: the draw class and the linear instance colour.
 * CreateMaterial fills both, and SetMaterialColor refreshes the colour alone. Updates through a
 * dead handle return false and change nothing.
 */
#include "engine/render/RenderResources.h"

#include <array>

#include "engine/render/ColorSpace.h"

namespace engine {
namespace {

constexpr std::array<std::uint8_t, 4> kWhite{255, 255, 255, 255};

bool SizeMatches(int width, int height, std::span<const std::uint8_t> rgba) {
  // Widening before the multiplication keeps a large image from overflowing int; 2 x 2 pixels need
  // exactly 16 bytes.
  return width > 0 && height > 0 && rgba.size() == static_cast<std::size_t>(width) * height * 4;
}

}  // namespace

RenderResources::RenderResources() : white_(1, 1, kWhite.data(), TextureFilter::Nearest, TextureWrap::Repeat) {}

MaterialId RenderResources::CreateMaterial(const MaterialDesc& desc) {
  const MaterialId id = materials_.Add(desc);
  // Grows only for a slot beyond the tables; a reused slot has its old entries overwritten below.
  if (drawClass_.size() <= id.index) {
    drawClass_.resize(id.index + 1);
    instanceColor_.resize(id.index + 1);
  }
  drawClass_[id.index] = ClassOf(desc);
  SetMaterialColor(id, desc.color);
  return id;
}

bool RenderResources::SetMaterialColor(MaterialId id, const glm::vec4& srgb) {
  MaterialDesc* material = materials_.Get(id);
  if (!material) return false;
  material->color = srgb;
  // Alpha is coverage, not light, so it is copied unconverted.
  instanceColor_[id.index] = glm::vec4(SrgbToLinear(glm::vec3(srgb)), srgb.a);
  return true;
}

// Returns the index of an equal state or appends a new one. Entries are not removed with their
// materials, so a class number keeps its meaning.
std::uint32_t RenderResources::ClassOf(const MaterialDesc& d) {
  const DrawState state{d.texture, d.lit, d.castShadows, d.receiveShadows, d.transparent, d.glint};
  for (std::uint32_t i = 0; i < classes_.size(); ++i)
    if (classes_[i] == state) return i;
  classes_.push_back(state);
  return static_cast<std::uint32_t>(classes_.size() - 1);
}

MeshId RenderResources::CreateMesh(const MeshData& data) { return meshes_.Add(GlMesh(data)); }

bool RenderResources::UpdateMesh(MeshId id, const MeshData& data) {
  GlMesh* mesh = meshes_.Get(id);
  if (!mesh) return false;
  mesh->Upload(data);
  return true;
}

TextureId RenderResources::CreateTexture(int width, int height, std::span<const std::uint8_t> rgba,
                                         TextureFilter filter, TextureWrap wrap, std::string& error) {
  if (!SizeMatches(width, height, rgba)) {
    error = "texture: " + std::to_string(rgba.size()) + " bytes do not make " + std::to_string(width) + "x" +
            std::to_string(height) + " RGBA pixels";
    return {};
  }
  return textures_.Add(GlTexture(width, height, rgba.data(), filter, wrap));
}

bool RenderResources::UpdateTexture(TextureId id, int width, int height, std::span<const std::uint8_t> rgba) {
  GlTexture* texture = textures_.Get(id);
  if (!texture || !SizeMatches(width, height, rgba)) return false;
  texture->Update(width, height, rgba.data());
  return true;
}

GLuint RenderResources::TextureName(TextureId id) const {
  const GlTexture* texture = textures_.Get(id);
  return texture ? texture->Id() : white_.Id();
}

}  // namespace engine
