/*
 * Maps points between world, viewport and pixel space with matrices worked out once in the
 * constructor, so an instance is a snapshot of one camera. Viewport space is the hub: screen
 * conversions go through it, and world conversions go between it and clip space. The view matrix
 * must look along -z in eye space, since depth is taken as the negated eye z.
 */
#include "engine/render/CameraMath.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

glm::mat4 CameraMath::Perspective(float fovYRadians, float aspect, float nearPlane, float farPlane) {
  return glm::perspective(fovYRadians, aspect, nearPlane, farPlane);
}

glm::mat4 CameraMath::Orthographic(float halfHeight, float aspect, float nearPlane, float farPlane) {
  const float halfWidth = halfHeight * aspect;
  return glm::ortho(-halfWidth, halfWidth, -halfHeight, halfHeight, nearPlane, farPlane);
}

CameraMath::CameraMath(const glm::mat4& view, const glm::mat4& projection, const glm::vec2& viewportPixels)
    : view_(view),
      projection_(projection),
      viewProjection_(projection * view),
      inverseViewProjection_(glm::inverse(projection * view)),
      inverseView_(glm::inverse(view)),
      viewport_(viewportPixels) {}

glm::vec3 CameraMath::WorldToViewport(const glm::vec3& world) const {
  const glm::vec4 clip = viewProjection_ * glm::vec4(world, 1.0f);
  // Dividing by w turns clip coordinates into -1..1 across the view, which the return line
  // rescales to 0..1.
  const glm::vec3 ndc = glm::vec3(clip) / clip.w;
  const float depth = -(view_ * glm::vec4(world, 1.0f)).z;
  return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, depth};
}

glm::vec3 CameraMath::ViewportToWorld(const glm::vec3& v) const {
  // Find the clip-space depth of a view-space point at that distance, then unproject.
  const glm::vec4 clipAtDepth = projection_ * glm::vec4(0.0f, 0.0f, -v.z, 1.0f);
  const glm::vec4 ndc(v.x * 2.0f - 1.0f, v.y * 2.0f - 1.0f, clipAtDepth.z / clipAtDepth.w, 1.0f);
  const glm::vec4 world = inverseViewProjection_ * ndc;
  return glm::vec3(world) / world.w;
}

glm::vec3 CameraMath::ViewportToScreen(const glm::vec3& v) const {
  // Y flips because screen rows count downwards: on 540 by 960, viewport (0.5, 0.25) lands at
  // pixel (270, 720).
  return {v.x * viewport_.x, (1.0f - v.y) * viewport_.y, v.z};
}

glm::vec3 CameraMath::ScreenToViewport(const glm::vec3& s) const {
  return {s.x / viewport_.x, 1.0f - s.y / viewport_.y, s.z};
}

glm::vec3 CameraMath::WorldToScreen(const glm::vec3& world) const { return ViewportToScreen(WorldToViewport(world)); }

glm::vec3 CameraMath::ScreenToWorld(const glm::vec3& screen) const { return ViewportToWorld(ScreenToViewport(screen)); }

Ray CameraMath::ViewportPointToRay(const glm::vec2& v) const {
  const auto unproject = [this, &v](float ndcZ) {
    const glm::vec4 p = inverseViewProjection_ * glm::vec4(v.x * 2.0f - 1.0f, v.y * 2.0f - 1.0f, ndcZ, 1.0f);
    return glm::vec3(p) / p.w;
  };
  const glm::vec3 nearPoint = unproject(-1.0f);
  // Subtracting two unprojected points, rather than using the camera position, gives the right
  // direction for orthographic projections too, where rays are parallel.
  return {nearPoint, glm::normalize(unproject(1.0f) - nearPoint)};
}

Ray CameraMath::ScreenPointToRay(const glm::vec2& s) const {
  // The zero is a filler depth, dropped again by the conversion to vec2.
  return ViewportPointToRay(glm::vec2(ScreenToViewport(glm::vec3(s, 0.0f))));
}

}  // namespace engine
