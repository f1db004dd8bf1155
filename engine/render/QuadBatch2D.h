#pragma once
// UI quads in submission order, cut into runs that share a texture and a clip rect, so a
// screen of text and panels costs a handful of draws. Pure CPU.
#include <glm/glm.hpp>

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/render/Quad2D.h"

namespace engine {

struct Vertex2D {
  glm::vec2 position;  // pixels, origin top-left
  glm::vec2 uv;
  std::uint32_t color;  // PackColor
};

struct Batch2D {
  TextureId texture;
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
  bool Continues(const Quad2D& quad) const;
  std::vector<Vertex2D> vertices_;
  std::vector<Batch2D> batches_;
};

}  // namespace engine
