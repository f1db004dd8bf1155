/*
 * The main wheel writes the shared distance in Update and the wheels read it in LateUpdate, so all
 * of them turn by the same frame's value.
 */
#include "game/train/WheelRotator.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"

namespace Orvane {

void WheelRotator::Start() {
  if (isMain) lastPosition = GetTransform().Position();
}

void WheelRotator::Update() {
  if (!isMain) return;
  const glm::vec3 now = GetTransform().Position();
  currentDistance = glm::distance(now, lastPosition);
  lastPosition = now;
}

void WheelRotator::LateUpdate() {
  if (currentDistance <= kMinDistance || wheelRadius <= 0.0f) return;
  // At radius 0.3 a turn takes about 1.885 units, so 0.1 units add about -19.1 degrees.
  angle_ = std::fmod(angle_ + currentDistance / (wheelRadius * -2.0f * glm::pi<float>()) * 360.0f, 360.0f);
  GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(angle_), glm::vec3(0.0f, 0.0f, 1.0f)));
}

ORVANE_REGISTER_COMPONENT(WheelRotator);

}  // namespace Orvane
