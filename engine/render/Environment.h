#pragma once
// The look of the air: sky gradient, distance fog and how far shadows reach. The most recently
// switched on Environment is used; with none the renderer's defaults hold.
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"

namespace engine {

struct FrameSettings;

class Environment : public Behaviour {
  ORVANE_COMPONENT(Environment)
 public:
  Color skyTop{0.25f, 0.5f, 0.9f, 1.0f};  // sRGB
  Color skyHorizon{0.75f, 0.85f, 0.95f, 1.0f};
  Color skyBottom{0.45f, 0.45f, 0.5f, 1.0f};
  Color fogColor{0.75f, 0.85f, 0.95f, 1.0f};
  float fogStart = 40.0f;  // units from the camera; fogEnd <= fogStart turns fog off
  float fogEnd = 120.0f;
  float shadowDistance = 40.0f;  // units from the camera; 0 turns shadows off

  void Reflect(Visitor& v) override {
    v("skyTop", skyTop);
    v("skyHorizon", skyHorizon);
    v("skyBottom", skyBottom);
    v("fogColor", fogColor);
    v("fogStart", fogStart);
    v("fogEnd", fogEnd);
    v("shadowDistance", shadowDistance);
  }
  std::string Validate() const override;

  void ApplyTo(FrameSettings& frame) const;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
