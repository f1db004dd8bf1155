/*
 * Uploads vertices and indices to GPU buffers and draws them many times in one call, with a model
 * matrix for each instance. The constructor records the fixed vertex layout in the vertex array
 * once; the matrix attributes are only enabled there, and DrawInstanced points them at the
 * caller's buffer before each draw. Upload refills the same buffers, so the layout stays valid.
 */
#include "engine/render/GlMesh.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <utility>

namespace engine {
namespace {

const void* Offset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

}  // namespace

GlMesh::GlMesh(const MeshData& data) {
  glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);
  // The attribute pointers set below capture whichever buffer is bound to GL_ARRAY_BUFFER when
  // they are set.
  vertices_.Bind();
  indices_.Bind();
  constexpr GLsizei stride = sizeof(Vertex);
  glEnableVertexAttribArray(kPosition);
  glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, position)));
  glEnableVertexAttribArray(kNormal);
  glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, normal)));
  glEnableVertexAttribArray(kUv);
  glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, uv)));
  for (GLuint c = 0; c < 4; ++c) {
    glEnableVertexAttribArray(kModel + c);
    // A mat4 attribute takes four locations, one per column, and divisor 1 advances it per
    // instance instead of per vertex.
    glVertexAttribDivisor(kModel + c, 1);
  }
  glBindVertexArray(0);
  Upload(data);
}

GlMesh::~GlMesh() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

GlMesh::GlMesh(GlMesh&& other) noexcept
    : vao_(std::exchange(other.vao_, 0)),
      vertices_(std::move(other.vertices_)),
      indices_(std::move(other.indices_)),
      indexCount_(other.indexCount_),
      bounds_(other.bounds_) {}

GlMesh& GlMesh::operator=(GlMesh&& other) noexcept {
  std::swap(vao_, other.vao_);
  std::swap(vertices_, other.vertices_);
  std::swap(indices_, other.indices_);
  std::swap(indexCount_, other.indexCount_);
  std::swap(bounds_, other.bounds_);
  return *this;
}

void GlMesh::Upload(const MeshData& data) {
  // Binding the index buffer changes whichever vertex array is bound, so this mesh's own must be
  // bound first.
  glBindVertexArray(vao_);
  vertices_.Upload(data.vertices.data(), data.vertices.size() * sizeof(Vertex), GL_STATIC_DRAW);
  indices_.Upload(data.indices.data(), data.indices.size() * sizeof(std::uint32_t), GL_STATIC_DRAW);
  glBindVertexArray(0);
  indexCount_ = static_cast<int>(data.indices.size());
  bounds_ = data.Bounds();
}

void GlMesh::DrawInstanced(const GlBuffer& instances, std::size_t firstInstance, int count) {
  glBindVertexArray(vao_);
  // GLES 3.0 has no base instance, so the matrix attributes are pointed at the group's slice.
  instances.Bind();
  // With 64-byte matrices, firstInstance 3 starts at byte 192, and column 2 is read from byte 224.
  const std::size_t base = firstInstance * sizeof(glm::mat4);
  for (GLuint c = 0; c < 4; ++c)
    glVertexAttribPointer(kModel + c, 4, GL_FLOAT, GL_FALSE, sizeof(glm::mat4), Offset(base + c * sizeof(glm::vec4)));
  glDrawElementsInstanced(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr, count);
}

}  // namespace engine
