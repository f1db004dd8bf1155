/*
 * Owns one GL buffer name, where id 0 marks an object that owns nothing; both uploads bind the
 * buffer to its target and leave it bound.
 */
#include "engine/render/GlBuffer.h"

#include <utility>

namespace engine {

GlBuffer::GlBuffer(GLenum target) : target_(target) { glGenBuffers(1, &id_); }

GlBuffer::~GlBuffer() {
  if (id_) glDeleteBuffers(1, &id_);
}

GlBuffer::GlBuffer(GlBuffer&& other) noexcept : target_(other.target_), id_(std::exchange(other.id_, 0)) {}

// Swapping leaves this object's old buffer with other, whose destructor deletes it; assigning an
// object to itself changes nothing.
GlBuffer& GlBuffer::operator=(GlBuffer&& other) noexcept {
  std::swap(target_, other.target_);
  std::swap(id_, other.id_);
  return *this;
}

void GlBuffer::Upload(const void* data, std::size_t bytes, GLenum usage) {
  Bind();
  glBufferData(target_, static_cast<GLsizeiptr>(bytes), data, usage);
}

void GlBuffer::UploadPart(std::size_t offset, const void* data, std::size_t bytes) {
  if (bytes == 0) return;  // WebGL 2 reads a size of 0 as "to the end of the source"
  Bind();
  glBufferSubData(target_, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(bytes), data);
}

}  // namespace engine
