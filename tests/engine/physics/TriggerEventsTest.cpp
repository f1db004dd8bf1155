// Enter, stay and exit over steps, and what happens to pairs when bodies leave the world.
#include <gtest/gtest.h>

#include <vector>

#include "PhysicsTestBodies.h"
#include "support/AllocationCounter.h"

namespace {

using namespace physics_test;
using engine::BodyId;
using engine::PhysicsWorld;

// Each test gets a fresh world holding one pair that can form, zone and ball. Tests move or change
// a body, step once, and compare the events of that step as text, so "E1:2" means the ball entered
// the zone.
class TriggerEvents : public testing::Test {
 protected:
  // A 2 m static trigger box (user 1) at the origin and a kinematic ball (user 2) far away.
  void SetUp() override {
    zone_ = world_.Create(Trigger(ShapeDesc::Box(glm::vec3(2.0f)), Motion::Static, glm::vec3(0.0f), 1));
    ball_ = world_.Create(Body(ShapeDesc::Sphere(0.5f), Motion::Kinematic, kFar, 2));
  }

  // The pose is set before the step because pairs are worked out during Step; the returned text
  // covers that step alone.
  std::string StepAt(BodyId id, glm::vec3 position) {
    world_.SetPose(id, position, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    world_.Step(kStep);
    return Events(world_);
  }
  std::string StepOnce() {
    world_.Step(kStep);
    return Events(world_);
  }

  // Well clear of the zone, which ends at x=1, so a test begins with no pair.
  static constexpr glm::vec3 kFar{10.0f, 0.0f, 0.0f};
  PhysicsWorld world_;
  BodyId zone_;
  BodyId ball_;
};

// The zone's face is at x=-1 and the ball's radius is 0.5, so at x=-1.5 they just touch, and that
// already counts as entering. At 1.2 they still overlap; at 1.6 there is a gap of 0.1. Coming back
// later starts a new Enter.
TEST_F(TriggerEvents, EnterStayExitFollowTheBallThroughTheZone) {
  const std::vector<std::pair<float, const char*>> path = {
      {-3.0f, ""}, {-1.5f, "E1:2"}, {0.0f, "S1:2"}, {1.2f, "S1:2"}, {1.6f, "X1:2"}, {3.0f, ""}, {0.0f, "E1:2"}};
  for (const auto& [x, expected] : path) {
    EXPECT_EQ(StepAt(ball_, {x, 0.0f, 0.0f}), expected) << "ball at x=" << x;
  }
}

TEST_F(TriggerEvents, EventsCarryIdsAndUserIds) {
  StepAt(ball_, glm::vec3(0.0f));
  ASSERT_EQ(world_.TriggerEvents().size(), 1u);
  const engine::TriggerEvent& e = world_.TriggerEvents()[0];
  EXPECT_EQ(e.trigger, zone_);
  EXPECT_EQ(e.other, ball_);
  EXPECT_EQ(e.phase, engine::TriggerPhase::Enter);
}

// Destroying a body in a pair reports the exit on the next step, ahead of new enters. That event
// still carries the old id, which no longer resolves to a live body, so a listener must not assume
// it can look the body up.
TEST_F(TriggerEvents, DestroyedBodyLeavesWithOneExitNamingIt) {
  StepAt(ball_, glm::vec3(0.0f));
  world_.Destroy(ball_);
  // A new body may take the freed slot at once; it must not inherit the old pair.
  const BodyId newcomer = world_.Create(Body(ShapeDesc::Sphere(0.5f), Motion::Kinematic, glm::vec3(0.0f), 3));
  EXPECT_NE(newcomer, ball_);
  EXPECT_EQ(StepOnce(), "X1:2 E1:3");
  EXPECT_EQ(world_.TriggerEvents()[0].other, ball_);
  EXPECT_FALSE(world_.IsValid(world_.TriggerEvents()[0].other));
  EXPECT_EQ(StepOnce(), "S1:3");
}

// The exit still names the destroyed trigger's user id, and it comes once.
TEST_F(TriggerEvents, DestroyedTriggerEndsItsPairs) {
  StepAt(ball_, glm::vec3(0.0f));
  world_.Destroy(zone_);
  EXPECT_EQ(StepOnce(), "X1:2");
  EXPECT_EQ(StepOnce(), "");
}

TEST_F(TriggerEvents, DisabledBodyExitsAndReentersWhenEnabled) {
  StepAt(ball_, glm::vec3(0.0f));
  world_.SetEnabled(ball_, false);
  EXPECT_EQ(StepOnce(), "X1:2");
  EXPECT_EQ(StepOnce(), "");
  world_.SetEnabled(ball_, true);
  EXPECT_EQ(StepOnce(), "E1:2");
}

// No step runs between the two calls, yet the pair is not treated as unbroken: the next step
// reports both an exit and an enter rather than a stay.
TEST_F(TriggerEvents, DisablingTheTriggerBetweenStepsRestartsThePair) {
  StepAt(ball_, glm::vec3(0.0f));
  world_.SetEnabled(zone_, false);
  world_.SetEnabled(zone_, true);
  EXPECT_EQ(StepOnce(), "X1:2 E1:2");
}

// A body disabled before it reaches the zone forms no pair, so destroying it there leaves no exit
// to report.
TEST_F(TriggerEvents, DisabledBodyWhileOutsideRaisesNothing) {
  world_.SetEnabled(ball_, false);
  EXPECT_EQ(StepAt(ball_, glm::vec3(0.0f)), "");
  world_.Destroy(ball_);
  EXPECT_EQ(StepOnce(), "");
}

TEST_F(TriggerEvents, SleepingBodyRestingInsideKeepsStaying) {
  // The ball falls into the zone, lands on the ground below and falls asleep there.
  world_.Create(Body(ShapeDesc::Box({10.0f, 1.0f, 10.0f}), Motion::Static, {0.0f, -1.0f, 0.0f}, 9));
  // The ground's top is at y=-0.5, so the ball rests with its centre at -0.25, inside the zone.
  const BodyId drop = world_.Create(Body(ShapeDesc::Sphere(0.25f), Motion::Dynamic, {0.0f, 3.0f, 0.0f}, 5));
  std::string history;
  for (int i = 0; i < 300; ++i) {
    const std::string e = StepOnce();
    // Appends a step's text only when it differs from the last entry. The first empty step adds
    // one space and the enter adds another, hence the two leading spaces expected below. An exit
    // at any step would show up as an extra entry.
    if (history.empty() || history.substr(history.rfind(' ') + 1) != e) history += ' ' + e;
  }
  EXPECT_EQ(history, "  E1:5 S1:5");
  EXPECT_NEAR(PositionOf(world_, drop).y, -0.25f, 0.01f);
}

TEST_F(TriggerEvents, PairsNeedANonStaticBodyAndOnlyOneTrigger) {
  // Inside the static zone: a static box (static pair) and two moving triggers (trigger pairs).
  world_.Create(Body(ShapeDesc::Box(glm::vec3(1.0f)), Motion::Static, glm::vec3(0.5f), 3));
  world_.Create(Trigger(ShapeDesc::Sphere(0.5f), Motion::Kinematic, {-0.8f, 0.0f, 0.0f}, 4));
  world_.Create(Trigger(ShapeDesc::Sphere(0.5f), Motion::Dynamic, {-0.8f, 0.0f, 0.2f}, 5));
  // A kinematic trigger does see the static box.
  world_.Create(Trigger(ShapeDesc::Sphere(0.5f), Motion::Kinematic, {1.2f, 0.5f, 0.5f}, 6));
  // The trigger at x=1.2 reaches back to 0.7 and so overlaps the static box, which ends at x=1. It
  // also overlaps the zone, but two triggers make no pair.
  EXPECT_EQ(StepOnce(), "E6:3");
}

TEST_F(TriggerEvents, TriggerStopsBeingOneAndThePairExits) {
  StepAt(ball_, glm::vec3(0.0f));
  world_.SetTrigger(zone_, false);
  EXPECT_EQ(StepOnce(), "X1:2");
  world_.SetTrigger(zone_, true);
  EXPECT_EQ(StepOnce(), "E1:2");
}

// The ball stays at the centre after the first step, so each later event comes from a layer change
// alone. The matrix is symmetric: (5, 4) undoes (4, 5). Layer 6 was not blocked against 4, so
// moving the ball there enters again.
TEST_F(TriggerEvents, LayerMatrixDecidesWhichBodiesATriggerSees) {
  world_.SetLayer(zone_, 4);
  world_.SetLayer(ball_, 5);
  world_.SetLayersCollide(4, 5, false);
  EXPECT_EQ(StepAt(ball_, glm::vec3(0.0f)), "");
  world_.SetLayersCollide(5, 4, true);
  EXPECT_EQ(StepOnce(), "E1:2");
  world_.SetLayersCollide(4, 5, false);
  EXPECT_EQ(StepOnce(), "X1:2");
  world_.SetLayer(ball_, 6);
  EXPECT_EQ(StepOnce(), "E1:2");
}

TEST_F(TriggerEvents, WarmBookkeepingAllocatesNothing) {
  std::vector<BodyId> balls;
  for (int i = 0; i < 20; ++i) {
    balls.push_back(world_.Create(Body(ShapeDesc::Sphere(0.2f), Motion::Kinematic, kFar, 100 + i)));
  }
  auto wander = [&](int step) {
    for (int i = 0; i < 20; ++i) {
      // Swings between -3 and 3, with a different phase for each ball. 200 steps advance the sine
      // by 10 radians, more than a full turn, so the warm-up takes each ball in and out of the
      // zone.
      const float x = 3.0f * std::sin(0.05f * static_cast<float>(step) + static_cast<float>(i));
      world_.SetPose(balls[i], {x, 0.1f * static_cast<float>(i) - 1.0f, 0.0f}, glm::quat(1, 0, 0, 0));
    }
    world_.Step(kStep);
  };
  int enters = 0;
  for (int step = 0; step < 200; ++step) wander(step);  // warm up: every ball has been in and out
  // Counting starts after the warm-up, so storage that grew to its working size there is not held
  // against the steps measured.
  test_support::AllocationCounter counter;
  for (int step = 200; step < 400; ++step) {
    wander(step);
    // Reads the events directly, because building their text could allocate and spoil the count.
    for (const auto& e : world_.TriggerEvents()) enters += e.phase == engine::TriggerPhase::Enter;
  }
  EXPECT_EQ(counter.Count(), 0u);
  // Shows that pairs really came and went while allocations were counted.
  EXPECT_GT(enters, 20);
}

// The ball is dynamic so that a step that did run would let it fall. NaN needs its own case
// because it compares false with everything, so a plain test for dt <= 0 would let it through.
TEST(TriggerStep, BadTimeStepDoesNothing) {
  PhysicsWorld world;
  const BodyId ball = world.Create(Body(ShapeDesc::Sphere(0.5f), Motion::Dynamic, glm::vec3(0.0f)));
  world.Step(0.0f);
  world.Step(-1.0f);
  world.Step(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(PositionOf(world, ball), glm::vec3(0.0f));
}

}  // namespace
