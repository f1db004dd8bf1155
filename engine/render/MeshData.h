#pragma once
// CPU-side mesh: what code builds (primitives, extrusions) before the renderer uploads it.
// UV (0,0) is the top-left of a texture image, v grows downwards, as in the image file.
#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

#include "engine/render/Aabb.h"

namespace engine {

struct Vertex {
  glm::vec3 position{0.0f};
  glm::vec3 normal{0.0f, 1.0f, 0.0f};
  glm::vec2 uv{0.0f};
};

struct MeshData {
  std::vector<Vertex> vertices;
  std::vector<std::uint32_t> indices;  // triangles, counter-clockwise when seen from outside

  void Clear() {
    vertices.clear();
    indices.clear();
  }

  std::size_t TriangleCount() const { return indices.size() / 3; }

  Aabb Bounds() const {
    Aabb box;
    for (const Vertex& v : vertices) box.Grow(v.position);
    return box;
  }
};

}  // namespace engine
