/*
 * Checks the pure functions that give jump, shake and punch tweens their shape, by sampling them
 * at chosen progress values from 0 to 1 with no world or clock involved. Jumps are tested against
 * exact heights at the start, apex and end of each hop. Shakes and punches are tested through
 * properties that must hold whatever the curve: rest at both ends, bounds, direction and
 * repeatability.
 */
#include "engine/motion/TweenMath.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(TweenMath, JumpsPeakAtTheirHeightAndLandBetweenHopsAndAtTheEnd) {
  for (int jumps : {1, 2, 3, 5}) {
    SCOPED_TRACE(testing::Message() << jumps << " jumps");
    for (int hop = 0; hop < jumps; ++hop) {
      // With 3 jumps, hop 1 starts at 1/3 and has its apex at 1.5/3 = 0.5.
      const float start = static_cast<float>(hop) / jumps;
      const float apex = (static_cast<float>(hop) + 0.5f) / jumps;
      EXPECT_NEAR(TweenMath::JumpHeight(start, 2.5f, jumps), 0.0f, 1e-5f);
      EXPECT_NEAR(TweenMath::JumpHeight(apex, 2.5f, jumps), 2.5f, 1e-5f);
      // A tenth of a hop before the apex must lie strictly between ground and peak, which rules
      // out a curve that merely switches between 0 and 2.5.
      EXPECT_GT(TweenMath::JumpHeight(apex - 0.1f / jumps, 2.5f, jumps), 0.0f);
      EXPECT_LT(TweenMath::JumpHeight(apex - 0.1f / jumps, 2.5f, jumps), 2.5f);
    }
    EXPECT_NEAR(TweenMath::JumpHeight(1.0f, 2.5f, jumps), 0.0f, 1e-5f);
  }
  // Progress past the end gives exactly 0, so an overshooting value can't start another hop.
  EXPECT_EQ(TweenMath::JumpHeight(2.0f, 1.0f, 1), 0.0f);
  EXPECT_NEAR(TweenMath::JumpHeight(0.5f, 1.0f, 0), 1.0f, 1e-6f) << "no hops counts as one";
}

TEST(TweenMath, JumpPositionLandsOnTheTarget) {
  const glm::vec3 from{1, 0, 2};
  const glm::vec3 to{5, 1, -2};
  const glm::vec3 landed = TweenMath::JumpPosition(from, to, 1.0f, 1.0f, 3.0f, 2);
  EXPECT_NEAR(glm::distance(landed, to), 0.0f, 1e-5f);
  // A quarter of the way through two hops is the first apex. The straight path has risen from 0 to
  // 0.25 there, and the jump height of 3 is added on top.
  const glm::vec3 apex = TweenMath::JumpPosition(from, to, 0.25f, 0.25f, 3.0f, 2);
  EXPECT_NEAR(apex.y, 0.25f + 3.0f, 1e-5f);
}

TEST(TweenMath, ShakeStartsAndEndsAtRestStaysWithinStrengthAndRepeatsBySeed) {
  ShakeSettings settings;
  settings.strength = {0.5f, 1.0f, 2.0f};
  settings.vibrato = 12;
  settings.seed = 42;
  EXPECT_EQ(TweenMath::ShakeOffset(0.0f, settings), glm::vec3(0.0f));
  EXPECT_EQ(TweenMath::ShakeOffset(1.0f, settings), glm::vec3(0.0f));
  // Close to the end the shake must already have faded, so the exact zero at 1 causes no visible
  // snap.
  EXPECT_NEAR(glm::length(TweenMath::ShakeOffset(0.999f, settings)), 0.0f, 1e-3f);
  float largest = 0.0f;
  for (int k = 0; k <= 1000; ++k) {
    const glm::vec3 offset = TweenMath::ShakeOffset(k / 1000.0f, settings);
    ASSERT_LE(std::abs(offset.x), 0.5f);
    ASSERT_LE(std::abs(offset.y), 1.0f);
    ASSERT_LE(std::abs(offset.z), 2.0f);
    largest = std::max(largest, glm::length(offset));
  }
  EXPECT_GT(largest, 0.3f) << "it does shake";
  ShakeSettings other = settings;
  other.seed = 43;
  EXPECT_EQ(TweenMath::ShakeOffset(0.37f, settings), TweenMath::ShakeOffset(0.37f, settings));
  EXPECT_NE(TweenMath::ShakeOffset(0.37f, settings), TweenMath::ShakeOffset(0.37f, other));
}

TEST(TweenMath, ShakeWithoutRandomnessSwingsOnOneLine) {
  ShakeSettings settings;
  settings.randomness = 0.0f;
  settings.seed = 7;
  // Normalizing needs a non-zero offset at 0.1. The cross products below are zero for offsets
  // along this axis in either direction, so swinging back is allowed.
  const glm::vec3 axis = glm::normalize(TweenMath::ShakeOffset(0.1f, settings));
  for (float t : {0.2f, 0.33f, 0.5f, 0.71f, 0.9f}) {
    const glm::vec3 offset = TweenMath::ShakeOffset(t, settings);
    EXPECT_NEAR(glm::length(glm::cross(offset, axis)), 0.0f, 1e-4f) << t;
  }
}

TEST(TweenMath, PunchSwingsTowardsThePunchFirstAndSettles) {
  PunchSettings settings;
  settings.punch = {0, 2, 0};
  settings.vibrato = 6;
  EXPECT_EQ(TweenMath::PunchOffset(0.0f, settings), glm::vec3(0.0f));
  EXPECT_NEAR(glm::length(TweenMath::PunchOffset(1.0f, settings)), 0.0f, 1e-6f);
  // A vibrato of 6 divides the time into six swings, so 0.5/6 is the middle of the first and 1.5/6
  // the middle of the second.
  EXPECT_GT(TweenMath::PunchOffset(0.5f / 6.0f, settings).y, 1.5f);
  EXPECT_LT(TweenMath::PunchOffset(1.5f / 6.0f, settings).y, -1.0f) << "full elasticity swings back";
  settings.elasticity = 0.0f;
  for (int k = 0; k <= 100; ++k) ASSERT_GE(TweenMath::PunchOffset(k / 100.0f, settings).y, 0.0f);
}

}  // namespace
}  // namespace engine
