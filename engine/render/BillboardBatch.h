#pragma once
// Camera-facing quads (particles) expanded on the CPU, sorted far to near for blending and cut
// into runs that share a texture. Pure CPU.
#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

#include "engine/render/RenderHandle.h"

namespace engine {

struct BillboardVertex {
  glm::vec3 position;  // world
  glm::vec2 uv;
  std::uint32_t color;  // PackColor, sRGB
};

struct BillboardRun {
  TextureId texture;
  std::uint32_t firstQuad = 0;
  std::uint32_t quadCount = 0;
};

class BillboardBatch {
 public:
  void Clear();
  // size: width and height in world units; rotation: radians, counter-clockwise on screen.
  void Add(const glm::vec3& position, const glm::vec2& size, float rotation, const glm::vec4& color, TextureId texture);
  // Expands quads facing a camera whose view matrix is given.
  void Build(const glm::mat4& view);

  std::size_t Size() const { return items_.size(); }
  const std::vector<BillboardVertex>& Vertices() const { return vertices_; }
  const std::vector<BillboardRun>& Runs() const { return runs_; }

 private:
  struct Item {
    glm::vec3 position;
    glm::vec2 size;
    float rotation;
    std::uint32_t color;
    TextureId texture;
    float depth;
  };
  std::vector<Item> items_;
  std::vector<BillboardVertex> vertices_;
  std::vector<BillboardRun> runs_;
};

}  // namespace engine
