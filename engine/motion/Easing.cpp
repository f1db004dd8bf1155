#include "engine/motion/Easing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Overshoot of the Back family (about 10 % past the target) and its wider In-Out variant.
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;

float Linear(float t) { return t; }
float InSine(float t) { return 1.0f - std::cos(t * kPi * 0.5f); }
float OutSine(float t) { return std::sin(t * kPi * 0.5f); }
float InOutSine(float t) { return 0.5f * (1.0f - std::cos(kPi * t)); }
float InQuad(float t) { return t * t; }
float OutQuad(float t) { return 1.0f - (1.0f - t) * (1.0f - t); }
float InOutQuad(float t) { return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t); }
float InCubic(float t) { return t * t * t; }
float OutCubic(float t) {
  const float u = 1.0f - t;
  return 1.0f - u * u * u;
}
float InOutCubic(float t) {
  const float u = 1.0f - t;
  return t < 0.5f ? 4.0f * t * t * t : 1.0f - 4.0f * u * u * u;
}

float InBack(float t) { return t * t * ((kBack + 1.0f) * t - kBack); }
float OutBack(float t) { return 1.0f - InBack(1.0f - t); }
float InOutBack(float t) {
  const auto half = [](float u) { return u * u * ((kBackInOut + 1.0f) * u - kBackInOut); };
  return t < 0.5f ? 0.5f * half(2.0f * t) : 1.0f - 0.5f * half(2.0f - 2.0f * t);
}

// Elastic: a sine of period 0.3 under an exponential envelope; the ends are pinned exactly because
// the envelope never quite reaches zero.
float OutElastic(float t) {
  if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
  return std::exp2(-10.0f * t) * std::sin((10.0f * t - 0.75f) * (2.0f * kPi / 3.0f)) + 1.0f;
}
float InElastic(float t) { return 1.0f - OutElastic(1.0f - t); }
float InOutElastic(float t) {
  if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
  const float wave = std::sin((20.0f * t - 11.125f) * (2.0f * kPi / 4.5f));
  if (t < 0.5f) return -0.5f * std::exp2(20.0f * t - 10.0f) * wave;
  return 0.5f * std::exp2(-20.0f * t + 10.0f) * wave + 1.0f;
}

// Bounce: four parabolic hops of shrinking height, the classic 7.5625 / 2.75 construction. Each
// row: where the hop ends, its centre and the height it starts from.
float OutBounce(float t) {
  struct Hop {
    float end, centre, floor;
  };
  constexpr float d = 2.75f;
  constexpr std::array<Hop, 4> kHops{{{1.0f / d, 0.0f, 0.0f},
                                      {2.0f / d, 1.5f / d, 0.75f},
                                      {2.5f / d, 2.25f / d, 0.9375f},
                                      {1.0f, 2.625f / d, 0.984375f}}};
  const Hop* hop = &kHops.back();
  for (const Hop& h : kHops) {
    if (t < h.end) {
      hop = &h;
      break;
    }
  }
  const float x = t - hop->centre;
  return 7.5625f * x * x + hop->floor;
}
float InBounce(float t) { return 1.0f - OutBounce(1.0f - t); }
float InOutBounce(float t) { return t < 0.5f ? 0.5f * InBounce(2.0f * t) : 0.5f + 0.5f * OutBounce(2.0f * t - 1.0f); }

struct EaseEntry {
  std::string_view name;
  float (*function)(float);
};

// One family per line.
// clang-format off
// Indexed by Ease; the order must follow the enum.
constexpr std::array<EaseEntry, Easing::kCount> kEases{{
    {"Linear", Linear},
    {"InSine", InSine}, {"OutSine", OutSine}, {"InOutSine", InOutSine},
    {"InQuad", InQuad}, {"OutQuad", OutQuad}, {"InOutQuad", InOutQuad},
    {"InCubic", InCubic}, {"OutCubic", OutCubic}, {"InOutCubic", InOutCubic},
    {"InBack", InBack}, {"OutBack", OutBack}, {"InOutBack", InOutBack},
    {"InElastic", InElastic}, {"OutElastic", OutElastic}, {"InOutElastic", InOutElastic},
    {"InBounce", InBounce}, {"OutBounce", OutBounce}, {"InOutBounce", InOutBounce},
}};
// clang-format on

const EaseEntry& Entry(Ease ease) {
  const int index = std::clamp(static_cast<int>(ease), 0, Easing::kCount - 1);
  return kEases[static_cast<std::size_t>(index)];
}

}  // namespace

float Easing::Evaluate(Ease ease, float t) {
  // NaN would survive clamp; treat it as the start so a broken timer does not poison positions.
  if (!(t > 0.0f)) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  return Entry(ease).function(t);
}

std::string_view Easing::Name(Ease ease) { return Entry(ease).name; }

bool Easing::FromName(std::string_view name, Ease& out) {
  for (std::size_t i = 0; i < kEases.size(); ++i) {
    if (kEases[i].name == name) {
      out = static_cast<Ease>(i);
      return true;
    }
  }
  return false;
}

}  // namespace engine
