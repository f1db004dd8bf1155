/*
 * Checks the easing curves as plain functions of an ease and a time, with no world or fixture.
 * Sampled values pin the shapes, a sweep over the eases checks their ends and continuity, and the
 * last tests cover odd times and the conversion to and from names. The loops cast 0 to kCount - 1
 * to Ease, so the enum values must stay contiguous from zero.
 */
#include "engine/motion/Easing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace engine {
namespace {

// One sample of a curve. InOutQuad at 0.75, for example, is in its second half: 1 - (2 - 2 *
// 0.75)^2 / 2 = 0.875.
struct EaseCase {
  Ease ease;
  float t;
  float expected;
};

// Reference values worked out by hand from the textbook formulas, one or two per ease where the
// shape is easiest to get wrong (overshoot, hop floors, the seam of the In-Out pairs).
const EaseCase kKnownValues[] = {
    {Ease::Linear, 0.3f, 0.3f},
    {Ease::InSine, 0.5f, 0.2928932f},
    {Ease::OutSine, 0.5f, 0.7071068f},
    {Ease::InOutSine, 0.25f, 0.1464466f},
    {Ease::InQuad, 0.5f, 0.25f},
    {Ease::OutQuad, 0.5f, 0.75f},
    {Ease::InOutQuad, 0.25f, 0.125f},
    {Ease::InOutQuad, 0.75f, 0.875f},
    {Ease::InCubic, 0.5f, 0.125f},
    {Ease::OutCubic, 0.5f, 0.875f},
    {Ease::InOutCubic, 0.25f, 0.0625f},
    {Ease::InBack, 0.5f, -0.0876975f},
    {Ease::OutBack, 0.5f, 1.0876975f},
    {Ease::InOutBack, 0.25f, -0.0996818f},
    {Ease::InOutBack, 0.8f, 1.0925557f},
    {Ease::InElastic, 0.5f, -0.015625f},
    {Ease::InElastic, 0.3f, -0.0039062f},
    {Ease::OutElastic, 0.3f, 0.875f},
    {Ease::InOutElastic, 0.25f, 0.0119694f},
    {Ease::InOutElastic, 0.75f, 0.9880306f},
    {Ease::OutBounce, 0.2f, 0.3025f},
    {Ease::OutBounce, 0.5f, 0.765625f},
    {Ease::OutBounce, 0.9f, 0.988125f},
    {Ease::InBounce, 0.3f, 0.069375f},
    {Ease::InOutBounce, 0.25f, 0.1171875f},
    {Ease::InOutBounce, 0.5f, 0.5f},
};

TEST(Easing, KnownValues) {
  for (const EaseCase& c : kKnownValues) {
    EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.expected, 2e-6f) << Easing::Name(c.ease) << " at " << c.t;
  }
}

TEST(Easing, EveryEaseStartsAtZeroEndsAtOneAndHasNoJumps) {
  for (int i = 0; i < Easing::kCount; ++i) {
    const auto ease = static_cast<Ease>(i);
    SCOPED_TRACE(std::string(Easing::Name(ease)));
    EXPECT_EQ(Easing::Evaluate(ease, 0.0f), 0.0f);
    EXPECT_EQ(Easing::Evaluate(ease, 1.0f), 1.0f);
    // A wrong constant in a piecewise formula shows up as a step between neighbouring samples.
    constexpr int kSteps = 20000;
    float previous = 0.0f;
    for (int k = 1; k <= kSteps; ++k) {
      const float value = Easing::Evaluate(ease, static_cast<float>(k) / kSteps);
      // Samples are 0.00005 apart, so a limit of 0.005 allows slopes up to 100. ASSERT leaves the
      // whole test, so eases after a failing one go unchecked.
      ASSERT_LT(std::abs(value - previous), 0.005f) << "step at t = " << static_cast<float>(k) / kSteps;
      previous = value;
    }
  }
}

TEST(Easing, TimeOutsideTheUnitRangeIsClamped) {
  EXPECT_EQ(Easing::Evaluate(Ease::OutBack, -0.5f), 0.0f);
  EXPECT_EQ(Easing::Evaluate(Ease::InElastic, 3.0f), 1.0f);
  // NaN fails ordered comparisons, so a plain min/max clamp can let it through; it must count as
  // time 0.
  EXPECT_EQ(Easing::Evaluate(Ease::InQuad, std::nanf("")), 0.0f);
}

TEST(Easing, NamesRoundTripAndUnknownNamesAreRefused) {
  for (int i = 0; i < Easing::kCount; ++i) {
    const auto ease = static_cast<Ease>(i);
    Ease parsed = Ease::Linear;
    ASSERT_TRUE(Easing::FromName(Easing::Name(ease), parsed)) << Easing::Name(ease);
    EXPECT_EQ(parsed, ease);
  }
  EXPECT_EQ(Easing::Name(Ease::OutQuad), "OutQuad");
  for (const char* bad : {"", "outquad", "OutQuad ", "Quad", "EaseOutQuad"}) {
    // A refused name must leave the output untouched. Matching is exact: wrong case, a trailing
    // space or a partial name fails.
    Ease untouched = Ease::InBounce;
    EXPECT_FALSE(Easing::FromName(bad, untouched)) << '"' << bad << '"';
    EXPECT_EQ(untouched, Ease::InBounce);
  }
}

}  // namespace
}  // namespace engine
