#pragma once
// Easing functions for tweens: map normalised time t in [0, 1] to progress, with f(0) = 0 and
// f(1) = 1. Back and Elastic overshoot outside [0, 1] between the ends; Bounce stays inside.
#include <string_view>

#include "engine/core/Reflect.h"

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

// Content names an ease by its spelling; an unknown name is a load error listing the valid ones.
template <>
struct EnumNames<Ease> {
  static constexpr EnumEntry entries[] = {
      {"Linear", 0},        {"InSine", 1},    {"OutSine", 2},    {"InOutSine", 3},    {"InQuad", 4},
      {"OutQuad", 5},       {"InOutQuad", 6}, {"InCubic", 7},    {"OutCubic", 8},     {"InOutCubic", 9},
      {"InBack", 10},       {"OutBack", 11},  {"InOutBack", 12}, {"InElastic", 13},   {"OutElastic", 14},
      {"InOutElastic", 15}, {"InBounce", 16}, {"OutBounce", 17}, {"InOutBounce", 18},
  };
};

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
