/*
 * Registers a light with the world's RenderSystem while enabled and copies its direction, colours
 * and intensity into the frame settings on request.
 */
#include "engine/render/Light.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/FrameSettings.h"
#include "engine/render/RenderSystem.h"

namespace engine {

ORVANE_REGISTER_COMPONENT(Light);

std::string Light::Validate() const { return intensity < 0.0f ? "intensity must be >= 0" : std::string(); }

void Light::ApplyTo(FrameSettings& frame) const {
  frame.lightDirection = GetTransform().Forward();
  frame.lightColor = color.ToVec3();
  frame.lightIntensity = intensity;
  frame.ambient = ambient.ToVec3();
}

void Light::OnEnable() { GetObject().GetWorld()->GetSubsystem<RenderSystem>().Add(*this); }
void Light::OnDisable() {
  // FindSubsystem may give null, in which case there is no registry to leave.
  if (auto* s = GetObject().GetWorld()->FindSubsystem<RenderSystem>()) s->Remove(*this);
}

}  // namespace engine
