/*
 * Copies sky, fog and shadow values into a frame's settings, and adds the component to the world's
 * RenderSystem on enable and removes it on disable.
 */
#include "engine/render/Environment.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/FrameSettings.h"
#include "engine/render/RenderSystem.h"

namespace engine {

ORVANE_REGISTER_COMPONENT(Environment);

std::string Environment::Validate() const {
  // A fogEnd at or below fogStart is accepted, since that is how fog is switched off.
  if (fogStart < 0.0f || fogEnd < 0.0f || shadowDistance < 0.0f) return "fog and shadow distances must be >= 0";
  return {};
}

void Environment::ApplyTo(FrameSettings& frame) const {
  frame.skyTop = skyTop.ToVec3();
  frame.skyHorizon = skyHorizon.ToVec3();
  frame.skyBottom = skyBottom.ToVec3();
  frame.fogColor = fogColor.ToVec3();
  frame.fogStart = fogStart;
  frame.fogEnd = fogEnd;
  frame.shadowDistance = shadowDistance;
}

void Environment::OnEnable() { GetObject().GetWorld()->GetSubsystem<RenderSystem>().Add(*this); }
void Environment::OnDisable() {
  if (auto* s = GetObject().GetWorld()->FindSubsystem<RenderSystem>()) s->Remove(*this);
}

}  // namespace engine
