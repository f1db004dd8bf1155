#pragma once
// The real camera: where the frame is seen from. Its transform gives the pose (it looks along
// its forward, +z, with +x to the right and +y up); virtual cameras drive that transform when
// any is on. Conversions use the current screen size (RenderSystem::ScreenSize), so they work
// headless too.
//   viewport: (0,0) bottom-left to (1,1) top-right
//   screen:   pixels, (0,0) top-left, y down, as input and UI use
//   z of a point given or returned: distance in front of the camera along its forward (units)
#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/render/CameraMath.h"

namespace engine {

class Camera : public Behaviour {
  ORVANE_COMPONENT(Camera)
 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClip = 0.1f;      // units
  float farClip = 500.0f;     // units

  void Reflect(Visitor& v) override {
    v("fieldOfView", fieldOfView);
    v("nearClip", nearClip);
    v("farClip", farClip);
  }
  std::string Validate() const override;

  // The camera frames are drawn from: one tagged MainCamera if any is on, else the first on.
  static Camera* Main();

  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
  glm::vec3 ScreenToWorldPoint(const glm::vec3& screenAndDepth) const;
  glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
  glm::vec3 ViewportToWorldPoint(const glm::vec3& viewportAndDepth) const;
  glm::vec3 ViewportToScreenPoint(const glm::vec3& viewport) const;
  glm::vec3 ScreenToViewportPoint(const glm::vec3& screen) const;
  Ray ScreenPointToRay(const glm::vec2& screen) const;
  Ray ViewportPointToRay(const glm::vec2& viewport) const;

  // GL matrices: the view mirrors z so the left-handed world maps onto GL's right-handed eye
  // space; the renderer turns its front-face winding round to match.
  glm::mat4 ViewMatrix() const;
  glm::mat4 ProjectionMatrix() const;
  glm::vec2 ScreenSize() const;  // pixels
  CameraMath Math() const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
