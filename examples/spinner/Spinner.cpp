#include "examples/spinner/Spinner.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace example {

// A zero axis has no direction to turn about: normalising it would fill the rotation with NaN.
std::string Spinner::Validate() const { return glm::length(axis) > 0.0f ? "" : "axis must not be [0, 0, 0]"; }

void Spinner::Update() {
  const float angle = glm::radians(degreesPerSecond * engine::Time::deltaTime());
  engine::Transform& t = GetTransform();
  t.SetLocalRotation(t.LocalRotation() * glm::angleAxis(angle, glm::normalize(axis)));
}

// Registers the type under its name, so content can say {"type": "Spinner"}.
ORVANE_REGISTER_COMPONENT(Spinner);

}  // namespace example
