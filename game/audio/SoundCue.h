#pragma once
// What one game event sounds like: a clip of content/sounds (its name, without ".wav") and the
// volume it plays at.
#include <string>

#include "engine/core/Reflect.h"

namespace Orvane {

struct SoundCue {
  std::string clip;
  float volume = 1.0f;  // 0..1, times the game's sound or music volume

  void Reflect(engine::Visitor& v) {
    v("clip", clip);
    v("volume", volume);
  }
};

}  // namespace Orvane
