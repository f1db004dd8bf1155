#pragma once
// A designer curve: keyframes joined by cubic Hermite pieces. Used for tween progress, animator
// channels and any value a designer shapes over time.
#include <vector>

namespace engine {

struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;   // slope (value per unit of time) arriving at the key
  float outTangent = 0.0f;  // slope leaving the key; an infinite slope holds the value until the next key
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

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace engine
