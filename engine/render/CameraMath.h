#pragma once
// Conversions between world, viewport and screen space for one camera. Pure maths, no GL.
//   viewport: (0,0) bottom-left to (1,1) top-right of the view
//   screen:   pixels, (0,0) top-left, y down, as the UI and input use
// Depth, where a point carries one, is the distance in front of the camera along its view
// direction (world units), not a depth-buffer value.
#include <glm/glm.hpp>

#include "engine/render/Frustum.h"

namespace engine {

struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, -1.0f};  // unit length
};

class CameraMath {
 public:
  // GL conventions (right-handed, clip depth -1..1). Angles in radians.
  static glm::mat4 Perspective(float fovYRadians, float aspect, float nearPlane, float farPlane);
  // halfHeight: half the visible height in world units; width follows from aspect.
  static glm::mat4 Orthographic(float halfHeight, float aspect, float nearPlane, float farPlane);

  CameraMath(const glm::mat4& view, const glm::mat4& projection, const glm::vec2& viewportPixels);

  glm::vec3 WorldToViewport(const glm::vec3& world) const;  // z = depth
  glm::vec3 WorldToScreen(const glm::vec3& world) const;    // z = depth
  glm::vec3 ViewportToWorld(const glm::vec3& viewportAndDepth) const;
  glm::vec3 ScreenToWorld(const glm::vec3& screenAndDepth) const;
  glm::vec3 ViewportToScreen(const glm::vec3& viewport) const;
  glm::vec3 ScreenToViewport(const glm::vec3& screen) const;

  // Ray from the near plane through a screen point, for picking and taps.
  Ray ScreenPointToRay(const glm::vec2& screen) const;
  Ray ViewportPointToRay(const glm::vec2& viewport) const;

  Frustum ViewFrustum() const { return Frustum(viewProjection_); }
  glm::vec3 Position() const { return glm::vec3(inverseView_[3]); }
  glm::vec3 Forward() const { return -glm::normalize(glm::vec3(inverseView_[2])); }
  const glm::mat4& ViewProjection() const { return viewProjection_; }

 private:
  glm::mat4 view_, projection_, viewProjection_, inverseViewProjection_, inverseView_;
  glm::vec2 viewport_;
};

}  // namespace engine
