#pragma once
// CPU-side mesh: what code builds (primitives, extrusions) before the renderer uploads it.
#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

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
};

}  // namespace engine
