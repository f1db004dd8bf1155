#pragma once
// Easing functions for tweens: map normalised time t in [0, 1] to progress, with f(0) = 0 and
// f(1) = 1. Back and Elastic overshoot outside [0, 1] between the ends; Bounce stays inside.
#include <string_view>

namespace engine {

// One family per line.
// clang-format off
enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};
// clang-format on

class Easing {
 public:
  static constexpr int kCount = static_cast<int>(Ease::InOutBounce) + 1;

  // t is clamped to [0, 1] first, so a tween that overshoots its duration lands exactly on 1.
  static float Evaluate(Ease ease, float t);

  // The enum's own spelling ("OutQuad"), as content files name an ease.
  static std::string_view Name(Ease ease);
  // False, leaving `out` untouched, for a name that is not an ease (matching is case-sensitive).
  static bool FromName(std::string_view name, Ease& out);
};

}  // namespace engine
