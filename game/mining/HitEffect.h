#pragma once
// A pooled one-shot effect (dust, sparks): plays its particle systems when switched on and
// switches its object off `lifetime` seconds later, which hands a pooled copy back to its pool.
// The wait is a time stamp read in Update, so showing an effect allocates nothing.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/ParticleSystem.h"

namespace Orvane {

class HitEffect final : public engine::Behaviour {
  ORVANE_COMPONENT(HitEffect)
 public:
  float lifetime = 1.0f;  // seconds of game time from switching on to switching off

  void Reflect(engine::Visitor& v) override { v("lifetime", lifetime); }
  std::string Validate() const override { return lifetime > 0.0f ? std::string() : "lifetime must be > 0"; }

  void OnEnable() override;
  void Update() override;

 private:
  double offAt_ = 0.0;
};

}  // namespace Orvane
