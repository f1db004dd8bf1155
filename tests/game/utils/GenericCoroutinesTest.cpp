/*
 * Tests the timed helpers: delayed callbacks, moves towards a target, and paths through points.
 * Most calls name an owner and start by themselves, while the form of DoAfterTime without an owner
 * returns a routine that the test starts. Each test sets up objects, lets the simulated clock run,
 * and then checks positions and how often the callback ran. Timing matters throughout, because a
 * move places its object exactly and calls back one frame after its last interpolated step.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/utils/GenericCoroutines.h"
#include "game/utils/RoutineFixture.h"

using KobResources::KobUtils::GenericCoroutines;
using test::ExpectNear;

namespace {

struct GenericCoroutinesTest : test::RoutineFixture {
  int calls = 0;
  // The callback holds a pointer to the fixture, so it may only run while the test is alive.
  KobResources::KobUtils::Action Count() {
    return [this] { ++calls; };
  }
};

TEST_F(GenericCoroutinesTest, DoAfterTimeOfZeroOrLessRunsAtOnce) {
  for (float t : {0.0f, -1.0f}) {
    calls = 0;
    GenericCoroutines::DoAfterTime(t, Count(), host);
    EXPECT_EQ(calls, 1) << t;
    Start(GenericCoroutines::DoAfterTime(t, Count()));  // the wrapper: one level deeper, same result
    EXPECT_EQ(calls, 2) << t;
  }
}

TEST_F(GenericCoroutinesTest, DoAfterTimeWaitsTheGameClock) {
  GenericCoroutines::DoAfterTime(0.5f, Count(), host);
  // The checks at 0.45 s and 0.55 s leave a margin on both sides of the 0.5 s delay, so they don't
  // depend on the exact frame in which it ends.
  RunFor(0.45);
  EXPECT_EQ(calls, 0);
  RunFor(0.1);
  EXPECT_EQ(calls, 1);
}

TEST_F(GenericCoroutinesTest, TimeScaleZeroStopsGameRoutinesButNotRealTimeOnes) {
  int game = 0, real = 0;
  world.Clock().timeScale = 0.0f;
  GenericCoroutines::DoAfterTime(
      0.2f, [&] { ++game; }, host);
  GenericCoroutines::DoAfterRealTime(
      0.2f, [&] { ++real; }, host);
  engine::Object* mover = Make("mover");
  engine::Object* goal = Make("goal", {6, 0, 0});
  GenericCoroutines::MoveTo(mover, 0.2f, goal, nullptr, host);
  world.RunFrames(60);
  EXPECT_EQ(game, 0);
  EXPECT_EQ(real, 1);
  ExpectNear(mover->GetTransform().Position(), {0, 0, 0});
  // The halted routines have used up none of their time, so they begin counting here and finish
  // within the 20 frames.
  world.Clock().timeScale = 1.0f;
  world.RunFrames(20);
  EXPECT_EQ(game, 1);
  ExpectNear(mover->GetTransform().Position(), {6, 0, 0});
}

TEST_F(GenericCoroutinesTest, StarterWithADestroyedOwnerDoesNothingAndADestroyedOwnerDropsTheCallback) {
  // A Ref reads as null once its object is destroyed, which a plain pointer could not show.
  engine::Ref<engine::Behaviour> other = world.CreateObject("other")->AddComponent<test::RoutineHost>();
  GenericCoroutines::DoAfterTime(0.1f, Count(), other);
  world.Destroy(&other->GetObject());
  // A delay of zero normally runs the callback at once, so a count of 0 shows that the owner is
  // checked before the callback.
  GenericCoroutines::DoAfterTime(0.0f, Count(), other);  // the owner reads as null now
  world.RunFrames(20);
  EXPECT_EQ(calls, 0);
}

TEST_F(GenericCoroutinesTest, MoveToFollowsTheTargetAndEndsExactlyOnItPlusTheOffset) {
  engine::Object* mover = Make("mover");
  engine::Object* goal = Make("goal", {10, 0, 0});
  GenericCoroutines::MoveTo(mover, 0.5f, goal, {0, 1, 0}, Count(), host);
  RunFor(0.25);
  EXPECT_NEAR(mover->GetTransform().Position().x, 5.0f, 0.2f);
  // The target's position is read anew while the move runs, so the mover heads for the new place
  // without a restart.
  goal->GetTransform().SetPosition({20, 0, 3});  // moved while the move runs
  RunFor(0.25);
  EXPECT_EQ(calls, 0);  // one step is spent at f = 1; placement and callback come a frame later
  goal->GetTransform().SetPosition({21.5f, 0, 3});  // after the last interpolated step
  world.Step();
  EXPECT_EQ(calls, 1);
  // An exact comparison, since the final placement copies the target's latest position plus the
  // offset: (21.5, 0, 3) + (0, 1, 0).
  EXPECT_EQ(mover->GetTransform().Position(), glm::vec3(21.5f, 1, 3));
}

TEST_F(GenericCoroutinesTest, MovesOfZeroTimePlaceAtOnceAndMoveAndRotateThenKeepsTheRotation) {
  engine::Object* mover = Make("mover", {1, 1, 1});
  engine::Object* goal = Make("goal", {4, 0, 0});
  // The goal is turned so that a copied rotation would be noticed in the check at the end.
  goal->GetTransform().SetEulerAngles({0, 90, 0});
  GenericCoroutines::MoveTo(mover, 0.0f, goal, Count(), host);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(mover->GetTransform().Position(), glm::vec3(4, 0, 0));

  mover->GetTransform().SetPosition({1, 1, 1});
  GenericCoroutines::MoveAndRotateTo(mover, -1.0f, goal, Count(), host);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(mover->GetTransform().Position(), glm::vec3(4, 0, 0));
  const glm::quat r = mover->GetTransform().Rotation();
  // A quaternion and its negative are the same rotation, hence the absolute value. A copied yaw of
  // 90 degrees would give about 0.707.
  EXPECT_NEAR(std::abs(r.w), 1.0f, 1e-6f);  // unchanged: identity
}

TEST_F(GenericCoroutinesTest, MoveAndRotateTurnsTowardsTheTarget) {
  engine::Object* mover = Make("mover");
  engine::Object* goal = Make("goal", {0, 0, 5});
  goal->GetTransform().SetEulerAngles({0, 90, 0});
  GenericCoroutines::MoveAndRotateTo(mover, 0.3f, goal, Count(), host);
  RunFor(0.4);
  EXPECT_EQ(calls, 1);
  EXPECT_NEAR(mover->GetTransform().EulerAngles().y, 90.0f, 0.01f);
  EXPECT_EQ(mover->GetTransform().Position(), glm::vec3(0, 0, 5));
}

TEST_F(GenericCoroutinesTest, MoveAndRotateTurnsTheShortWayRoundWhicheverSignTheTargetsRotationHas) {
  const auto yaw = [](float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)); };
  // Both signs describe the same 90 degree yaw. Blended without a sign check, the negative one
  // would lead the long way round, through 270 degrees.
  for (const glm::quat& goalRotation : {yaw(90), -yaw(90)}) {
    engine::Object* mover = Make("mover");
    engine::Object* goal = Make("goal", {0, 0, 5});
    goal->GetTransform().SetRotation(goalRotation);
    GenericCoroutines::MoveAndRotateTo(mover, 1.0f, goal, Count(), host);
    RunFor(0.5);
    // Halfway on the short arc is a yaw of 45, where the dot product is 1 or -1. Halfway on the
    // long way is -135, which is 180 degrees off and gives 0.
    EXPECT_NEAR(std::abs(glm::dot(mover->GetTransform().Rotation(), yaw(45))), 1.0f, 1e-4f)
        << "halfway along the short arc, w " << goalRotation.w;
    world.DestroyImmediate(mover);
    world.DestroyImmediate(goal);
  }
}

TEST_F(GenericCoroutinesTest, InterpolateWithNoPointsOrNoTimeDoesNothing) {
  engine::Object* mover = Make("mover", {1, 2, 3});
  GenericCoroutines::Interpolate(mover, 1.0f, Count(), host, std::vector<glm::vec3>{});
  // Unlike MoveTo and DoAfterTime, a time of zero or less neither places the object nor calls
  // back.
  GenericCoroutines::Interpolate(mover, 0.0f, Count(), host, std::vector<glm::vec3>{{5, 5, 5}});
  GenericCoroutines::Interpolate(mover, -2.0f, Count(), host, std::vector<glm::vec3>{{5, 5, 5}});
  world.RunFrames(90);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(mover->GetTransform().Position(), glm::vec3(1, 2, 3));
}

TEST_F(GenericCoroutinesTest, InterpolateThroughOnePointIsAStraightLine) {
  engine::Object* mover = Make("mover");
  // The object's own position is the start of the path, so a single point is enough to give a line
  // from (0, 0, 0) to (10, 0, 0).
  GenericCoroutines::Interpolate(mover, 1.0f, Count(), host, std::vector<glm::vec3>{{10, 0, 0}});
  RunFor(0.5);
  ExpectNear(mover->GetTransform().Position(), {5, 0, 0}, 0.01f);
  RunFor(0.6);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(mover->GetTransform().Position(), glm::vec3(10, 0, 0));
}

TEST_F(GenericCoroutinesTest, InterpolateThroughTwoPointsBendsTowardsTheFirstWithoutPassingIt) {
  engine::Object* mover = Make("mover");
  // The start (0, 0, 0) is P0, so the middle of the curve is x = 4 / 4 = 1 and y = 4 / 2 = 2. The
  // first point only pulls the curve, which gets no higher than 2, half its height.
  GenericCoroutines::Interpolate(mover, 1.0f, Count(), host, std::vector<glm::vec3>{{0, 4, 0}, {4, 0, 0}});
  RunFor(0.5);
  // Quadratic Bezier at 1/2: P0/4 + P1/2 + P2/4.
  ExpectNear(mover->GetTransform().Position(), {1, 2, 0}, 0.02f);
  RunFor(0.6);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(mover->GetTransform().Position(), glm::vec3(4, 0, 0));
}

TEST_F(GenericCoroutinesTest, InterpolateCopiesTheObjectsPositionsWhenCalled) {
  engine::Object* mover = Make("mover");
  engine::Object* point = Make("point", {8, 0, 0});
  GenericCoroutines::Interpolate(mover, 0.5f, Count(), host, std::vector<engine::Object*>{point});
  // Moved to the opposite side after the call, so a path that looked at the object again would end
  // at -8.
  point->GetTransform().SetPosition({-8, 0, 0});
  RunFor(0.7);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(mover->GetTransform().Position(), glm::vec3(8, 0, 0));
}

TEST_F(GenericCoroutinesTest, AMoveWhoseObjectIsDestroyedEndsSilently) {
  engine::Object* mover = Make("mover");
  engine::Object* goal = Make("goal", {3, 0, 0});
  GenericCoroutines::MoveTo(mover, 0.5f, goal, Count(), host);
  // One step puts the move under way, so the object disappears in the middle of it and not before
  // the start.
  world.Step();
  world.Destroy(mover);
  world.RunFrames(60);
  EXPECT_EQ(calls, 0);
  // The routine must have ended as well, and not be left waiting for an object that is gone.
  EXPECT_EQ(world.GetSubsystem<engine::RoutineScheduler>().RunningCount(), 0u);
}

}  // namespace
