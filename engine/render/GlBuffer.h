#pragma once
// RAII for one GL buffer object.
#include <GLES3/gl3.h>

#include <cstddef>

namespace engine {

class GlBuffer {
 public:
  explicit GlBuffer(GLenum target);
  ~GlBuffer();
  GlBuffer(GlBuffer&& other) noexcept;
  GlBuffer& operator=(GlBuffer&& other) noexcept;
  GlBuffer(const GlBuffer&) = delete;
  GlBuffer& operator=(const GlBuffer&) = delete;

  void Bind() const { glBindBuffer(target_, id_); }
  // Replaces the whole store; for per-frame streams the old store is orphaned, so the GPU may
  // keep reading last frame's data while this one is written.
  void Upload(const void* data, std::size_t bytes, GLenum usage);
  // Replaces `bytes` from `offset` of what Upload sized; nothing when bytes is 0.
  void UploadPart(std::size_t offset, const void* data, std::size_t bytes);
  GLuint Id() const { return id_; }

 private:
  GLenum target_;
  GLuint id_ = 0;
};

}  // namespace engine
