#pragma once
// RAII for an RGBA8 2D texture.
#include <GLES3/gl3.h>
#include <glm/glm.hpp>

#include <cstdint>

#include "engine/render/TextureFilter.h"

namespace engine {

class GlTexture {
 public:
  // rgba: width * height * 4 bytes, rows top to bottom (as image files store them).
  GlTexture(int width, int height, const std::uint8_t* rgba, TextureFilter filter, TextureWrap wrap);
  ~GlTexture();
  GlTexture(GlTexture&& other) noexcept;
  GlTexture& operator=(GlTexture&& other) noexcept;
  GlTexture(const GlTexture&) = delete;
  GlTexture& operator=(const GlTexture&) = delete;

  void Update(int width, int height, const std::uint8_t* rgba);
  GLuint Id() const { return id_; }
  glm::ivec2 Size() const { return size_; }

 private:
  GLuint id_ = 0;
  glm::ivec2 size_{0};
  TextureFilter filter_;
};

}  // namespace engine
