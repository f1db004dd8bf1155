/*
 * Restarts the particle systems on its own object at each enable, then switches that object off
 * after lifetime seconds of game time.
 */
#include "game/mining/HitEffect.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"

namespace Orvane {

void HitEffect::OnEnable() {
  offAt_ = engine::Time::time() + lifetime;
  for (const auto& component : GetObject().Components())
    if (auto* particles = dynamic_cast<engine::ParticleSystem*>(component.get())) {
      // Removes particles left from an earlier use before playing again.
      particles->Clear();
      particles->Play();
    }
}

void HitEffect::Update() {
  if (engine::Time::time() >= offAt_) GetObject().SetActive(false);
}

ORVANE_REGISTER_COMPONENT(HitEffect);

}  // namespace Orvane
