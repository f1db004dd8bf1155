#include "game/flow/SplashLogo.h"

#include <glm/glm.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"

namespace Kobblet {

void SplashLogo::SetOpacity(float alpha) {
  if (canvas) canvas->alpha = alpha;
}

// The last value written is the one for the last t below 1, so a fade in ends a shade short of
// full opacity; the hold shows that value.
engine::Routine SplashLogo::Fade(float from, float to) {
  for (float t = 0.0f; t < 1.0f;) {
    SetOpacity(glm::mix(from, to, t));
    t += fadeDuration > 0.0f ? engine::Time::deltaTime() / fadeDuration : 1.0f;
    co_await engine::NextFrame();
  }
}

engine::Routine SplashLogo::Run() {
  co_await Fade(0.0f, 1.0f);
  co_await engine::Seconds(duration);
  co_await Fade(1.0f, 0.0f);
  SetOpacity(0.0f);
}

}  // namespace Kobblet

ORVANE_REGISTER_COMPONENT(Kobblet::SplashLogo);
