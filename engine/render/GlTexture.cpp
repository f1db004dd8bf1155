/*
 * Owns one RGBA8 texture: the constructor fixes filtering and wrapping, then hands over to Update,
 * which can later replace the image at a new size under the same GL name. The filter is kept
 * because Update needs it to know whether mip levels must be rebuilt.
 */
#include "engine/render/GlTexture.h"

#include <utility>

namespace engine {

GlTexture::GlTexture(int width, int height, const std::uint8_t* rgba, TextureFilter filter, TextureWrap wrap)
    : filter_(filter) {
  glGenTextures(1, &id_);
  glBindTexture(GL_TEXTURE_2D, id_);
  // Magnification has no mip levels to choose from, so Mipmapped falls back to GL_LINEAR here.
  const GLint mag = filter == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR;
  const GLint min = filter == TextureFilter::Mipmapped ? GL_LINEAR_MIPMAP_LINEAR : mag;
  const GLint wrapMode = wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrapMode);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrapMode);
  Update(width, height, rgba);
}

GlTexture::~GlTexture() {
  if (id_) glDeleteTextures(1, &id_);
}

GlTexture::GlTexture(GlTexture&& other) noexcept
    : id_(std::exchange(other.id_, 0)), size_(other.size_), filter_(other.filter_) {}

GlTexture& GlTexture::operator=(GlTexture&& other) noexcept {
  std::swap(id_, other.id_);
  std::swap(size_, other.size_);
  std::swap(filter_, other.filter_);
  return *this;
}

void GlTexture::Update(int width, int height, const std::uint8_t* rgba) {
  size_ = {width, height};
  glBindTexture(GL_TEXTURE_2D, id_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Row 0 of the image lands at t = 0, so UV (0,0) is the image's top-left.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  // The upload only fills level 0, so the smaller levels would otherwise keep the old image or be
  // missing.
  if (filter_ == TextureFilter::Mipmapped) glGenerateMipmap(GL_TEXTURE_2D);
}

}  // namespace engine
