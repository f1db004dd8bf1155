/*
 * Turns the object using the camera cached in Awake, and looks the main camera up again once that
 * reference is empty.
 */
#include "game/train/CameraLooker.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"

namespace Orvane {

void CameraLooker::LateUpdate() {
  engine::Camera* cam = camera_.Get();
  if (!cam) camera_ = cam = engine::Camera::Main();
  if (!cam) return;
  engine::Transform& t = GetTransform();
  const glm::vec3 to = cam->GetTransform().Position() - t.Position();
  // Within a millionth of a unit there is no usable direction to normalize.
  if (glm::dot(to, to) < 1e-12f) return;
  t.SetRotation(glm::quatLookAtLH(glm::normalize(to), cam->GetTransform().Up()));
}

ORVANE_REGISTER_COMPONENT(CameraLooker);

}  // namespace Orvane
