/*
 * Holds one vertex array with a vertex buffer refilled by each Upload and an index buffer that
 * only grows. Upload comes before Draw, whose quad numbers count from the start of the last
 * Upload.
 */
#include "engine/render/QuadStream.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

const void* Offset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

}  // namespace

QuadStream::QuadStream(int positionSize, std::size_t stride, std::size_t uvOffset, std::size_t colorOffset,
                       std::ptrdiff_t slotOffset)
    : stride_(stride) {
  glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);
  // The attribute pointers below record the vertex buffer bound now, and the index buffer binding
  // belongs to the bound vertex array, so both are bound after vao_.
  vertices_.Bind();
  indices_.Bind();
  const auto s = static_cast<GLsizei>(stride);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, positionSize, GL_FLOAT, GL_FALSE, s, Offset(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, s, Offset(uvOffset));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, s, Offset(colorOffset));
  if (slotOffset >= 0) {
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_UNSIGNED_BYTE, GL_FALSE, s, Offset(static_cast<std::size_t>(slotOffset)));
  }
  glBindVertexArray(0);
}

QuadStream::~QuadStream() { glDeleteVertexArrays(1, &vao_); }

void QuadStream::GrowIndices(std::size_t quadCount) {
  if (quadCount <= indexedQuads_) return;
  // At least doubles, so a slowly rising count seldom rebuilds: 101 quads after 100 gives indices
  // for 200.
  indexedQuads_ = std::max<std::size_t>(quadCount, indexedQuads_ * 2);
  std::vector<std::uint32_t> indices;
  indices.reserve(indexedQuads_ * 6);
  for (std::uint32_t q = 0; q < indexedQuads_; ++q) {
    const std::uint32_t v = q * 4;
    // Two triangles sharing a diagonal; quad 1 gives 4, 5, 6 and 4, 6, 7.
    indices.insert(indices.end(), {v, v + 1, v + 2, v, v + 2, v + 3});
  }
  glBindVertexArray(vao_);
  indices_.Upload(indices.data(), indices.size() * sizeof(std::uint32_t), GL_STATIC_DRAW);
  glBindVertexArray(0);
}

void QuadStream::Upload(const void* vertices, std::size_t quadCount) {
  GrowIndices(quadCount);
  vertices_.Upload(vertices, quadCount * 4 * stride_, GL_STREAM_DRAW);
}

void QuadStream::Draw(std::uint32_t firstQuad, std::uint32_t quadCount) const {
  glBindVertexArray(vao_);
  // Six 4-byte indices a quad, so firstQuad 3 starts at byte 72.
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quadCount * 6), GL_UNSIGNED_INT,
                 Offset(static_cast<std::size_t>(firstQuad) * 6 * sizeof(std::uint32_t)));
}

}  // namespace engine
