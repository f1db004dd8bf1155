/*
 * Looks up its object's particle system on Awake and flags it as canvas-drawn while enabled;
 * without a system it does nothing.
 */
#include "engine/ui/UiParticles.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"

namespace engine {

ORVANE_REGISTER_COMPONENT(UiParticles);

void UiParticles::Reflect(Visitor& v) {
  v("sprite", sprite);
  v("color", color);
}

void UiParticles::Awake() {
  system_ = Ref<ParticleSystem>(GetObject().GetComponent<ParticleSystem>());
  // Replaces any configured space, since UiPainter reads positions relative to the pivot.
  if (system_) system_->simulationSpace = SimulationSpace::Local;
}

void UiParticles::OnEnable() {
  if (system_) system_->SetDrawnOnCanvas(true);
}

void UiParticles::OnDisable() {
  if (system_) system_->SetDrawnOnCanvas(false);
}

}  // namespace engine
