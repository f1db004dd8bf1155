/*
 * Works out a pose from the follow and look-at targets and writes it back to the object's
 * transform. Position is settled first, because the look direction is measured from it, and
 * CameraFocus framing comes last because it starts from the finished pose. Enabling and disabling
 * add the camera to the RenderSystem and take it out.
 */
#include "engine/render/VirtualCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/CameraFocus.h"
#include "engine/render/RenderSystem.h"

namespace engine {

ORVANE_REGISTER_COMPONENT(VirtualCamera);

std::string VirtualCamera::Validate() const {
  if (fieldOfView <= 0.0f || fieldOfView >= 180.0f) return "fieldOfView must be between 0 and 180 degrees";
  if (blendTime < 0.0f) return "blendTime must be >= 0 seconds";
  return {};
}

CameraPose VirtualCamera::UpdatePose(float dt) {
  Transform& t = GetTransform();
  if (Object* target = follow.Get()) t.SetPosition(target->GetTransform().Position() + followOffset);
  Object* looked = lookAt.Get();
  if (!looked) return {t.Position(), t.Rotation(), fieldOfView};
  const glm::vec3 subject = looked->GetTransform().Position();
  const glm::vec3 to = subject + lookAtOffset - t.Position();
  // An aim point within about a millionth of a unit has no direction to normalize, so the object
  // keeps its rotation.
  if (glm::dot(to, to) > 1e-12f) {
    const glm::vec3 dir = glm::normalize(to);
    // Looking straight down (or up) leaves world up no use as a roll reference; +z takes over.
    const glm::vec3 up = std::abs(dir.y) > 0.999f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    t.SetRotation(glm::quatLookAtLH(dir, up));
  }
  CameraPose pose{t.Position(), t.Rotation(), fieldOfView};
  CameraFocus* focus = GetComponent<CameraFocus>();
  if (!focus || !focus->Enabled()) return pose;
  const glm::vec2 screen(GetObject().GetWorld()->GetSubsystem<RenderSystem>().ScreenSize());
  // The floor of 1 keeps a zero-height screen from dividing by zero.
  pose = focus->Frame(pose, subject + lookAtOffset, subject, dt, screen.x / std::max(screen.y, 1.0f));
  t.SetPosition(pose.position);
  return pose;
}

void VirtualCamera::OnEnable() { GetObject().GetWorld()->GetSubsystem<RenderSystem>().Add(*this); }
void VirtualCamera::OnDisable() {
  // Find, unlike Get, is tested for null, so a camera can be disabled in a world without a render
  // system.
  if (auto* s = GetObject().GetWorld()->FindSubsystem<RenderSystem>()) s->Remove(*this);
}

}  // namespace engine
