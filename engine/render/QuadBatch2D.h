#pragma once
// UI quads in submission order, cut into runs that share a clip rect and at most two textures
// (plain-colour quads need none), so a screen of text, icons and panels, which alternates between
// the font page and the sprite atlas, costs a draw or two. Pure CPU.
#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/render/Quad2D.h"

namespace engine {

struct Vertex2D {
  glm::vec2 position;  // pixels, origin top-left
  glm::vec2 uv;
  std::uint32_t color;  // PackColor
  std::uint8_t slot;    // which of its batch's textures: 0, 1, or kNoTexture for white
};

struct Batch2D {
  static constexpr int kTextures = 2;
  static constexpr std::uint8_t kNoTexture = 2;  // the slot of a quad without a texture
  std::array<TextureId, kTextures> textures{};   // null where unused
  std::optional<Rect2D> clip;
  std::uint32_t firstQuad = 0;
  std::uint32_t quadCount = 0;
};

class QuadBatch2D {
 public:
  void Clear();
  void Add(const Quad2D& quad);  // quads clipped away entirely are dropped

  const std::vector<Vertex2D>& Vertices() const { return vertices_; }  // four per quad
  const std::vector<Batch2D>& Batches() const { return batches_; }
  std::size_t QuadCount() const { return vertices_.size() / 4; }

 private:
  // The slot the quad's texture takes in the last batch (given one if a slot is free), or -1
  // when the quad needs a new batch.
  int SlotInLast(const Quad2D& quad);

  std::vector<Vertex2D> vertices_;
  std::vector<Batch2D> batches_;
};

}  // namespace engine
