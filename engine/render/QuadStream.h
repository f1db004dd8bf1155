#pragma once
// A per-frame stream of quads (four vertices each) with a shared index pattern, for the
// billboard and 2D passes. Vertex layout: position (2 or 3 floats), uv (2 floats), colour
// (4 normalised bytes) and, where slotOffset is given, a texture slot (one byte, read as a float).
#include <GLES3/gl3.h>

#include <cstddef>
#include <cstdint>

#include "engine/render/GlBuffer.h"

namespace engine {

class QuadStream {
 public:
  QuadStream(int positionSize, std::size_t stride, std::size_t uvOffset, std::size_t colorOffset,
             std::ptrdiff_t slotOffset = -1);
  ~QuadStream();
  QuadStream(const QuadStream&) = delete;
  QuadStream& operator=(const QuadStream&) = delete;

  void Upload(const void* vertices, std::size_t quadCount);
  void Draw(std::uint32_t firstQuad, std::uint32_t quadCount) const;

 private:
  void GrowIndices(std::size_t quadCount);
  GLuint vao_ = 0;
  std::size_t stride_;
  GlBuffer vertices_{GL_ARRAY_BUFFER};
  GlBuffer indices_{GL_ELEMENT_ARRAY_BUFFER};
  std::size_t indexedQuads_ = 0;
};

}  // namespace engine
