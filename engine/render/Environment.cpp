#include "engine/render/Environment.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/FrameSettings.h"
#include "engine/render/RenderSystem.h"

namespace engine {

ORVANE_REGISTER_COMPONENT(Environment);

namespace {
glm::vec3 Rgb(const Color& c) { return {c.r, c.g, c.b}; }
}  // namespace

std::string Environment::Validate() const {
  if (fogStart < 0.0f || fogEnd < 0.0f || shadowDistance < 0.0f) return "fog and shadow distances must be >= 0";
  return {};
}

void Environment::ApplyTo(FrameSettings& frame) const {
  frame.skyTop = Rgb(skyTop);
  frame.skyHorizon = Rgb(skyHorizon);
  frame.skyBottom = Rgb(skyBottom);
  frame.fogColor = Rgb(fogColor);
  frame.fogStart = fogStart;
  frame.fogEnd = fogEnd;
  frame.shadowDistance = shadowDistance;
}

void Environment::OnEnable() { GetObject().GetWorld()->GetSubsystem<RenderSystem>().Add(*this); }
void Environment::OnDisable() {
  if (auto* s = GetObject().GetWorld()->FindSubsystem<RenderSystem>()) s->Remove(*this);
}

}  // namespace engine
