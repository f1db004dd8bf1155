#pragma once
// A designer curve: keyframes joined by cubic Hermite pieces. Used for tween progress, animator
// channels and any value a designer shapes over time.
#include <string>
#include <vector>

#include "engine/core/Reflect.h"

namespace engine {

struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;   // slope (value per unit of time) arriving at the key
  float outTangent = 0.0f;  // slope leaving the key; an infinite slope holds the value until the next key

  void Reflect(Visitor& v) {
    v("time", time);
    v("value", value);
    v("inTangent", inTangent);
    v("outTangent", outTangent);
  }
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  // Keys are sorted by time; keys sharing a time make a jump (the later one wins from that time).
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // A straight line from (startTime, startValue) to (endTime, endValue).
  static AnimationCurve Linear(float startTime, float startValue, float endTime, float endValue);
  // The same value from startTime to endTime.
  static AnimationCurve Constant(float startTime, float endTime, float value);

  // Inserts in time order, after any key with the same time.
  void AddKey(const Keyframe& key);
  const std::vector<Keyframe>& Keys() const { return keys_; }
  bool Empty() const { return keys_.empty(); }
  float StartTime() const;
  float EndTime() const;

  // 0 for an empty curve; outside the key range, the value of the first or last key.
  float Evaluate(float time) const;
  // Progress of an ease: t in [0, 1] stretched over the key range, so keys may use any time unit.
  float EvaluateNormalised(float t) const;

  // Content writes {"keys": [{"time", "value", "inTangent", "outTangent"}, ...]} in time order.
  void Reflect(Visitor& v) { v("keys", keys_); }
  // Empty when usable; otherwise what is wrong (no keys, keys out of time order).
  std::string Validate() const;

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace engine
