/*
 * Checks the evaluation of a curve made of keys, each written as time, value, in tangent and out
 * tangent. The tests go from exact hits on keys, through cubic Hermite interpolation between
 * neighbours, to the special cases: times outside the keys, two keys at one time, an infinite
 * tangent and a curve without keys. Expected values are worked out by hand, so they also pin down
 * the order of the key's fields.
 */
#include "engine/motion/AnimationCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace engine {
namespace {

TEST(AnimationCurve, PassesThroughEveryKeyAndClampsOutsideThem) {
  const AnimationCurve curve({{0.0f, 1.0f, 0.0f, 2.0f}, {1.0f, 3.0f, -1.0f, 4.0f}, {3.0f, -2.0f, 0.5f, 0.0f}});
  EXPECT_FLOAT_EQ(curve.Evaluate(0.0f), 1.0f);
  EXPECT_FLOAT_EQ(curve.Evaluate(1.0f), 3.0f);
  EXPECT_FLOAT_EQ(curve.Evaluate(3.0f), -2.0f);
  EXPECT_FLOAT_EQ(curve.Evaluate(-10.0f), 1.0f);
  EXPECT_FLOAT_EQ(curve.Evaluate(10.0f), -2.0f);
  // NaN is neither before nor after a key, so its answer is fixed by rule: the first key's value.
  EXPECT_FLOAT_EQ(curve.Evaluate(std::nanf("")), 1.0f);
}

TEST(AnimationCurve, HermiteBetweenKeysUsesOutAndInTangentsScaledByTheSpan) {
  // Over [1, 3] with values 0 → 2, out-slope 3 and in-slope -1: at s = 0.5 Hermite gives
  // 0.5 (v0 + v1) + 0.125 span (m0 - m1) = 1 + 0.125 * 2 * 4 = 2.
  const AnimationCurve curve({{1.0f, 0.0f, 99.0f, 3.0f}, {3.0f, 2.0f, -1.0f, 99.0f}});
  // The tangents of 99 face away from this span, so using either of them by mistake would throw
  // the result far off.
  EXPECT_NEAR(curve.Evaluate(2.0f), 2.0f, 1e-6f);
  // The slope leaving the first key is its out tangent, arriving at the second its in tangent.
  constexpr float h = 1e-3f;
  EXPECT_NEAR((curve.Evaluate(1.0f + h) - curve.Evaluate(1.0f)) / h, 3.0f, 0.01f);
  EXPECT_NEAR((curve.Evaluate(3.0f) - curve.Evaluate(3.0f - h)) / h, -1.0f, 0.01f);
}

TEST(AnimationCurve, KeysAreKeptInTimeOrder) {
  AnimationCurve curve({{2.0f, 20.0f}, {0.0f, 0.0f}});
  curve.AddKey({1.0f, 10.0f});
  ASSERT_EQ(curve.Keys().size(), 3u);
  EXPECT_EQ(curve.StartTime(), 0.0f);
  EXPECT_EQ(curve.EndTime(), 2.0f);
  EXPECT_FLOAT_EQ(curve.Evaluate(1.0f), 10.0f);
  EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 5.0f);  // zero tangents: smoothstep, symmetric at the middle
}

TEST(AnimationCurve, TwoKeysAtOneTimeMakeAJump) {
  const AnimationCurve curve({{0.0f, 0.0f}, {1.0f, 5.0f}, {1.0f, 9.0f}, {2.0f, 9.0f}});
  EXPECT_LT(curve.Evaluate(0.999f), 5.01f);
  // At the shared time the later key wins, so the jump has already happened at 1.0.
  EXPECT_FLOAT_EQ(curve.Evaluate(1.0f), 9.0f);
  EXPECT_FLOAT_EQ(curve.Evaluate(1.5f), 9.0f);
}

TEST(AnimationCurve, InfiniteTangentHoldsTheValueUntilTheNextKey) {
  constexpr float kStep = std::numeric_limits<float>::infinity();
  const AnimationCurve curve({{0.0f, 1.0f, 0.0f, kStep}, {1.0f, 4.0f, 0.0f, 0.0f}});
  // Infinity in the Hermite formula would yield infinity or NaN, so such a span holds the value of
  // its first key.
  EXPECT_FLOAT_EQ(curve.Evaluate(0.99f), 1.0f);
  EXPECT_FLOAT_EQ(curve.Evaluate(1.0f), 4.0f);
}

TEST(AnimationCurve, EmptyAndHelperCurves) {
  EXPECT_EQ(AnimationCurve().Evaluate(0.7f), 0.0f);
  const AnimationCurve line = AnimationCurve::Linear(2.0f, 10.0f, 4.0f, 20.0f);
  // The line rises by 10 over 2 units of time, hence the slope of 5.
  for (float t : {2.0f, 2.5f, 3.0f, 3.9f}) EXPECT_NEAR(line.Evaluate(t), 10.0f + 5.0f * (t - 2.0f), 1e-5f) << t;
  EXPECT_FLOAT_EQ(line.Evaluate(9.0f), 20.0f);
  const AnimationCurve flat = AnimationCurve::Constant(0.0f, 1.0f, 7.0f);
  for (float t : {-1.0f, 0.0f, 0.3f, 1.0f, 5.0f}) EXPECT_FLOAT_EQ(flat.Evaluate(t), 7.0f) << t;
  // A zero-length line must not divide by zero.
  EXPECT_FLOAT_EQ(AnimationCurve::Linear(1.0f, 3.0f, 1.0f, 8.0f).Evaluate(1.0f), 8.0f);
}

}  // namespace
}  // namespace engine
