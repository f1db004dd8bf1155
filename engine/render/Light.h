#pragma once
// The directional light (sun): it shines along its object's forward (+z). The most recently
// switched on Light is the one used; with none the renderer's default light holds.
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"

namespace engine {

struct FrameSettings;

class Light : public Behaviour {
  ORVANE_COMPONENT(Light)
 public:
  Color color{1.0f, 0.96f, 0.9f, 1.0f};  // sRGB
  float intensity = 1.0f;
  Color ambient{0.35f, 0.38f, 0.45f, 1.0f};  // sRGB light reaching every surface, lit or not

  void Reflect(Visitor& v) override {
    v("color", color);
    v("intensity", intensity);
    v("ambient", ambient);
  }
  std::string Validate() const override;

  void ApplyTo(FrameSettings& frame) const;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
