/*
 * Derives view and projection matrices from the object's transform, the lens fields and the screen
 * size, and answers point and ray conversions through a CameraMath built from them. Nothing is
 * cached, so a changed transform or field shows in the next call. The component registers with its
 * world's RenderSystem while enabled, and Main asks the current world's system which camera to
 * use.
 */
#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace engine {

ORVANE_REGISTER_COMPONENT(Camera);

std::string Camera::Validate() const {
  // Both ends are excluded: 0 degrees gives a view without width, and at 180 the tangent of the
  // half angle has no finite value.
  if (fieldOfView <= 0.0f || fieldOfView >= 180.0f) return "fieldOfView must be between 0 and 180 degrees";
  if (nearClip <= 0.0f || farClip <= nearClip) return "expected 0 < nearClip < farClip";
  return {};
}

Camera* Camera::Main() {
  if (!World::HasCurrent()) return nullptr;
  RenderSystem* system = World::Current().FindSubsystem<RenderSystem>();
  return system ? system->MainCamera() : nullptr;
}

glm::mat4 Camera::ViewMatrix() const {
  // Scale is left out: a camera's size does not change what it sees.
  const Transform& t = GetTransform();
  const glm::mat4 pose = glm::translate(glm::mat4(1.0f), t.Position()) * glm::mat4_cast(t.Rotation());
  // The mirror applies after the inverse pose. A point 5 units ahead has z = 5 in the camera's own
  // space and becomes -5, in front of a GL eye that looks down -z.
  return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(pose);
}

glm::vec2 Camera::ScreenSize() const {
  World* world = HasObject() ? GetObject().GetWorld() : nullptr;
  RenderSystem* system = world ? world->FindSubsystem<RenderSystem>() : nullptr;
  // A camera without an object, world or render system falls back to the default size, so
  // conversions still work.
  return system ? glm::vec2(system->ScreenSize())
                : glm::vec2(RenderSystem::kDefaultWidth, RenderSystem::kDefaultHeight);
}

glm::mat4 Camera::ProjectionMatrix() const {
  const glm::vec2 screen = ScreenSize();
  // A screen of zero height would divide by zero, so it counts as square.
  const float aspect = screen.y > 0.0f ? screen.x / screen.y : 1.0f;
  return CameraMath::Perspective(glm::radians(fieldOfView), aspect, nearClip, farClip);
}

// Each wrapper below builds a new CameraMath, matrices included; code converting many points in
// one frame can keep one result of Math instead.
CameraMath Camera::Math() const { return CameraMath(ViewMatrix(), ProjectionMatrix(), ScreenSize()); }

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const { return Math().WorldToScreen(world); }
glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& s) const { return Math().ScreenToWorld(s); }
glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const { return Math().WorldToViewport(world); }
glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& v) const { return Math().ViewportToWorld(v); }
glm::vec3 Camera::ViewportToScreenPoint(const glm::vec3& v) const { return Math().ViewportToScreen(v); }
glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& s) const { return Math().ScreenToViewport(s); }
Ray Camera::ScreenPointToRay(const glm::vec2& s) const { return Math().ScreenPointToRay(s); }
Ray Camera::ViewportPointToRay(const glm::vec2& v) const { return Math().ViewportPointToRay(v); }

void Camera::OnEnable() { GetObject().GetWorld()->GetSubsystem<RenderSystem>().Add(*this); }
void Camera::OnDisable() {
  // Unlike enabling, this accepts a missing render system, as there is then no list to leave.
  if (auto* s = GetObject().GetWorld()->FindSubsystem<RenderSystem>()) s->Remove(*this);
}

}  // namespace engine
