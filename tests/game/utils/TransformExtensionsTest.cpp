/*
 * Runs the eased move, turn and scale routines of TransformExtensions on objects in a test world
 * and compares the transforms with values worked out by hand. A test makes an object, passes a
 * routine to Start, moves time on with RunFor or RunFrames, then reads the transform. The order
 * matters: a routine takes its start values on its first step, so the object must stand where it
 * should begin before Start is called.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "game/utils/RoutineFixture.h"
#include "game/utils/TransformExtensions.h"

using test::ExpectNear;

namespace {

using SmoothMovementTest = test::RoutineFixture;

TEST_F(SmoothMovementTest, StartsAtTheStartIsHalfwayAtHalfTimeAndEndsExactly) {
  engine::Object* o = Make("o", {2, 0, 0});
  Start(TransformExtensions::SmoothMovement(o, {12, 0, 4}, 1.0f));
  EXPECT_EQ(o->GetTransform().Position(), glm::vec3(2, 0, 0));  // u = 0 at the first step
  RunFor(0.5);
  // Half of the 1 s gives an eased 0.5, so x = 2 + 0.5 * 10 = 7 and z = 0.5 * 4 = 2.
  ExpectNear(o->GetTransform().Position(), {7, 0, 2}, 1e-3f);
  // Brings the total to 1.1 s, past the 1 s duration, so the last step has run and the end can be
  // compared exactly.
  RunFor(0.6);
  EXPECT_EQ(o->GetTransform().Position(), glm::vec3(12, 0, 4));
}

TEST_F(SmoothMovementTest, EaseHasZeroSpeedAtBothEnds) {
  EXPECT_FLOAT_EQ(TransformExtensions::SmoothStep(0.5f), 0.5f);
  // A straight line would return 0.01 here and fail, so the curve has to leave 0 almost flat.
  EXPECT_LT(TransformExtensions::SmoothStep(0.01f), 0.001f);
  EXPECT_GT(TransformExtensions::SmoothStep(0.99f), 0.999f);
  // Inputs outside 0..1 are held to the ends, so a late frame cannot overshoot the target.
  EXPECT_EQ(TransformExtensions::SmoothStep(-1.0f), 0.0f);
  EXPECT_EQ(TransformExtensions::SmoothStep(2.0f), 1.0f);
}

TEST_F(SmoothMovementTest, EveryFormPlacesItsValuesExactlyAtTheEnd) {
  engine::Object* parent = Make("parent", {0, 10, 0});
  // The parent sits at y = 10 so that local and world positions differ: local (1, 0, 0) is world
  // (1, 10, 0).
  engine::Object* o = world.CreateObject("o", parent);
  const glm::quat turn = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
  Start(TransformExtensions::SmoothLocalMovement(o, {1, 0, 0}, 0.3f));
  RunFor(0.4);
  EXPECT_EQ(o->GetTransform().LocalPosition(), glm::vec3(1, 0, 0));
  Start(TransformExtensions::SmoothMovementAndLocalScale(o, {5, 5, 5}, {2, 2, 2}, 0.3f));
  RunFor(0.4);
  // The world position is read through the parent's offset, so it is compared with a tolerance,
  // while the local scale is compared exactly.
  ExpectNear(o->GetTransform().Position(), {5, 5, 5});
  EXPECT_EQ(o->GetTransform().LocalScale(), glm::vec3(2, 2, 2));
  Start(TransformExtensions::SmoothMovementAndRotation(o, {0, 0, 0}, turn, 0.3f));
  RunFor(0.4);
  ExpectNear(o->GetTransform().Position(), {0, 0, 0});
  EXPECT_NEAR(glm::abs(glm::dot(o->GetTransform().Rotation(), turn)), 1.0f, 1e-5f);
  Start(TransformExtensions::SmoothRotation(o, glm::quat(1, 0, 0, 0), 0.0f));  // zero duration: at once
  // The identity has w = 1 or, with the other sign, -1, hence the absolute value.
  EXPECT_NEAR(glm::abs(o->GetTransform().Rotation().w), 1.0f, 1e-5f);
  Start(TransformExtensions::SmoothLocalScale(o, {1, 1, 1}, 0.3f));
  RunFor(0.4);
  EXPECT_EQ(o->GetTransform().LocalScale(), glm::vec3(1, 1, 1));
}

// q and -q are the same turn; whichever names the end, the turn takes the shorter arc, so at half
// time it stands halfway along it.
TEST_F(SmoothMovementTest, ATurnTakesTheShortWayRoundWhicheverSignItsEndIsWrittenWith) {
  const auto yaw = [](float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)); };
  struct Case {
    const char* what;
    glm::quat from, to;
    float halfway;  // degrees of yaw at half time
  };
  // Following the sign as written, the second case would turn 270 degrees backwards and stand at
  // -135 at half time, not 45. In the last, 100 to -60 is a 160 degree arc, so halfway is 100 - 80
  // = 20.
  const Case cases[] = {
      {"90 as written", yaw(0), yaw(90), 45},
      {"90 written as the 270 the other way", yaw(0), -yaw(90), 45},
      {"170 with a negative w", yaw(0), -yaw(170), 85},
      {"from 100 back to -60, the end written with a negative w", yaw(100), -yaw(-60), 20},
  };
  using Turn = engine::Routine (*)(engine::Object*, glm::quat, float);
  const std::pair<const char*, Turn> forms[] = {
      {"SmoothRotation",
       [](engine::Object* o, glm::quat q, float t) { return TransformExtensions::SmoothRotation(o, q, t); }},
      {"SmoothMovementAndRotation",
       [](engine::Object* o, glm::quat q, float t) {
         // Passing the object's current position as the target leaves only the turn to test.
         return TransformExtensions::SmoothMovementAndRotation(o, o->GetTransform().Position(), q, t);
       }},
  };
  for (const auto& [form, turn] : forms)
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(form) + ": " + c.what);
      engine::Object* o = Make("o");
      o->GetTransform().SetRotation(c.from);
      Start(turn(o, c.to, 1.0f));
      RunFor(0.5);
      // The angle between two rotations is 2 * acos(|dot|); the cap at 1 keeps a dot rounded
      // slightly above it from giving NaN.
      const float off = glm::degrees(
          2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(o->GetTransform().Rotation(), yaw(c.halfway))))));
      EXPECT_LT(off, 0.5f) << "degrees from halfway along the short arc";
      RunFor(0.6);
      EXPECT_NEAR(std::abs(glm::dot(o->GetTransform().Rotation(), c.to)), 1.0f, 1e-5f);
      world.DestroyImmediate(o);
    }
}

TEST_F(SmoothMovementTest, StartValuesAreReadWhenTheRoutineFirstRunsAndTimeScaleZeroHoldsIt) {
  engine::Object* o = Make("o");
  engine::Routine later = TransformExtensions::SmoothMovement(o, {10, 0, 0}, 1.0f);
  // Moved after the routine is made but before it starts, so the move must run from 6: halfway to
  // 10 is 6 + 0.5 * 4 = 8.
  o->GetTransform().SetPosition({6, 0, 0});
  world.Clock().timeScale = 0.0f;
  Start(std::move(later));
  // Sixty frames at time scale 0 must add nothing to the routine's time, or the later half second
  // would land beyond the halfway point.
  world.RunFrames(60);
  EXPECT_EQ(o->GetTransform().Position(), glm::vec3(6, 0, 0));
  world.Clock().timeScale = 1.0f;
  RunFor(0.5);
  ExpectNear(o->GetTransform().Position(), {8, 0, 0}, 1e-3f);
}

TEST_F(SmoothMovementTest, EndsWithoutWritingWhenItsObjectIsDestroyed) {
  engine::Object* o = Make("o");
  Start(TransformExtensions::SmoothLocalMovement(o, {1, 0, 0}, 0.5f));
  // The object goes while its move is still under way, and the scheduler must be left with no
  // running routine.
  world.Destroy(o);
  world.RunFrames(40);
  EXPECT_EQ(world.GetSubsystem<engine::RoutineScheduler>().RunningCount(), 0u);
}

}  // namespace
