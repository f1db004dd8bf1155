/*
 * Evaluates a curve over keys sorted by time: outside the key range the nearest end key's value
 * holds, and inside it a cubic joins the two neighbouring keys. The binary search in Evaluate
 * depends on the order, which the constructor and AddKey maintain. Reflection fills the keys
 * without sorting, so Validate checks the order.
 */
#include "engine/motion/AnimationCurve.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace engine {
namespace {

bool EarlierThan(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

float Hermite(const Keyframe& a, const Keyframe& b, float time) {
  const float span = b.time - a.time;
  // An infinite tangent on either side of the piece makes a step, and returning here keeps the
  // infinity out of the sum below.
  if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;
  const float s = (time - a.time) / span;
  const float s2 = s * s;
  const float s3 = s2 * s;
  // At s = 0 only h00 is 1 and at s = 1 only h01 is, so the piece meets both keys. At s = 0.5 the
  // four weights are 0.5, 0.125, 0.5 and -0.125.
  const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
  const float h10 = s3 - 2.0f * s2 + s;
  const float h01 = -2.0f * s3 + 3.0f * s2;
  const float h11 = s3 - s2;
  // Tangents are slopes per unit of time, so they scale with the span to become Hermite handles.
  return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
  // Stable, because the given order of keys that share a time decides which value wins after the
  // jump.
  std::stable_sort(keys_.begin(), keys_.end(), EarlierThan);
}

AnimationCurve AnimationCurve::Linear(float startTime, float startValue, float endTime, float endValue) {
  const float span = endTime - startTime;
  const float slope = span != 0.0f ? (endValue - startValue) / span : 0.0f;
  return AnimationCurve({{startTime, startValue, slope, slope}, {endTime, endValue, slope, slope}});
}

AnimationCurve AnimationCurve::Constant(float startTime, float endTime, float value) {
  return AnimationCurve({{startTime, value, 0.0f, 0.0f}, {endTime, value, 0.0f, 0.0f}});
}

void AnimationCurve::AddKey(const Keyframe& key) {
  keys_.insert(std::upper_bound(keys_.begin(), keys_.end(), key, EarlierThan), key);
}

float AnimationCurve::StartTime() const { return keys_.empty() ? 0.0f : keys_.front().time; }
float AnimationCurve::EndTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0.0f;
  if (!(time >= keys_.front().time)) return keys_.front().value;  // also catches NaN
  if (time >= keys_.back().time) return keys_.back().value;
  // The first key strictly after `time`; its predecessor starts the piece. Equal-time keys are
  // never chosen as a pair, so the span below is never zero.
  const Keyframe probe{time};
  // With keys at 0, 1, 1 and 2 and a time of 1, this finds the key at 2, so the second key at 1
  // starts the piece.
  const auto next = std::upper_bound(keys_.begin(), keys_.end(), probe, EarlierThan);
  return Hermite(*(next - 1), *next, time);
}

float AnimationCurve::EvaluateNormalised(float t) const {
  // An empty curve acts as a linear ease here, while Evaluate gives 0. With keys from 2 to 6, t =
  // 0.25 reads the curve at time 3.
  if (keys_.empty()) return t;
  const float start = keys_.front().time;
  return Evaluate(start + t * (keys_.back().time - start));
}

std::string AnimationCurve::Validate() const {
  if (keys_.empty()) return "a curve needs at least one key";
  for (std::size_t i = 0; i < keys_.size(); ++i) {
    const Keyframe& k = keys_[i];
    if (!std::isfinite(k.time) || !std::isfinite(k.value))
      return fmt::format("keys[{}]: time and value must be numbers", i);
    // Equal times pass, since they are how a jump is written.
    if (i > 0 && k.time < keys_[i - 1].time)
      return fmt::format("keys[{}]: time {} comes before the previous key's {}; list keys in time order", i, k.time,
                         keys_[i - 1].time);
  }
  return {};
}

}  // namespace engine
