#pragma once
// One studio logo of the splash: fades in, holds, fades out, through its group's opacity.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/ui/CanvasGroup.h"

namespace Kobblet {

class SplashLogo : public engine::Behaviour {
  ORVANE_COMPONENT(SplashLogo)
 public:
  engine::Ref<engine::CanvasGroup> canvas;  // the logo's opacity, 0 to 1
  float fadeDuration = 1.0f;                // seconds of the fade in, and of the fade out
  float duration = 2.0f;                    // seconds held between the fades (game time)

  void Reflect(engine::Visitor& v) override {
    v("canvas", canvas);
    v("fadeDuration", fadeDuration);
    v("duration", duration);
  }

  void Start() override { SetOpacity(0.0f); }
  // Plays the logo once, hosted by whoever awaits or starts it.
  engine::Routine Run();
  void SetOpacity(float alpha);

 private:
  engine::Routine Fade(float from, float to);
};

}  // namespace Kobblet
