#pragma once
// Depth texture the directional light renders into, and the light's view-projection that
// covers the part of the view within the shadow distance.
#include <GLES3/gl3.h>
#include <glm/glm.hpp>

#include <memory>
#include <string>

#include "engine/render/FrameSettings.h"

namespace engine {

class ShadowMap {
 public:
  // nullptr and a message when the driver cannot render to a depth texture of that size.
  static std::unique_ptr<ShadowMap> Create(int size, std::string& error);
  ~ShadowMap();
  ShadowMap(const ShadowMap&) = delete;
  ShadowMap& operator=(const ShadowMap&) = delete;

  // Orthographic light volume round the visible part of the view out to shadowDistance. Its
  // centre moves in whole shadow texels, so shadows do not shimmer as the camera moves.
  static glm::mat4 LightViewProjection(const FrameSettings& frame, int size);

  void BeginPass() const;  // binds, sets the viewport and clears depth
  GLuint DepthTexture() const { return depth_; }
  int Size() const { return size_; }

 private:
  ShadowMap(GLuint framebuffer, GLuint depth, int size) : framebuffer_(framebuffer), depth_(depth), size_(size) {}
  GLuint framebuffer_, depth_;
  int size_;
};

}  // namespace engine
