// Dynamic, kinematic and static bodies under the solver: resting, tunnelling, constraints.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "PhysicsTestBodies.h"

namespace {

using namespace physics_test;
using engine::BodyId;
using engine::PhysicsWorld;

// Rounds to the nearest whole number of steps, because a quotient such as 1 / 0.02 can land just
// under 50 in floats and truncation would lose a step.
void StepFor(PhysicsWorld& world, float seconds, float dt = kStep) {
  const int steps = static_cast<int>(std::lround(seconds / dt));
  for (int i = 0; i < steps; ++i) world.Step(dt);
}

// The dot product of two unit quaternions is the cosine of half the angle between them. abs treats
// q and -q as the same rotation, and min keeps rounding above 1 from turning acos into NaN. Near
// zero the result is coarse: a dot one float step below 1 already reads as about 0.0007 rad, close
// to the 1e-3 limits used below.
float AngleBetween(const glm::quat& a, const glm::quat& b) {
  return 2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(a, b))));
}

TEST(Dynamics, BoxRestingOnGroundStaysPut) {
  PhysicsWorld world;
  world.Create(Ground());
  const BodyId box = world.Create(Body(ShapeDesc::Box(glm::vec3(1.0f)), Motion::Dynamic, {0.3f, 0.5f, -0.2f}));
  StepFor(world, 5.0f);
  const glm::vec3 p = PositionOf(world, box);
  EXPECT_NEAR(p.x, 0.3f, 1e-3f);
  EXPECT_NEAR(p.y, 0.5f, 0.01f);
  EXPECT_NEAR(p.z, -0.2f, 1e-3f);
  EXPECT_LT(AngleBetween(RotationOf(world, box), glm::quat(1, 0, 0, 0)), 1e-3f);
}

struct TunnelCase {
  glm::vec3 start;
  glm::vec3 velocity;
};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// TunnelCase.
void PrintTo(const TunnelCase& c, std::ostream* os) {
  *os << "start (" << c.start.x << ", " << c.start.y << ", " << c.start.z << ") velocity (" << c.velocity.x << ", "
      << c.velocity.y << ", " << c.velocity.z << ")";
}

class Tunnelling : public testing::TestWithParam<TunnelCase> {};

// A 0.1 m ball at 60 m/s moves 2 m per 1/30 s step, ten times the thickness of the slab.
TEST_P(Tunnelling, SmallFastSphereNeverPassesThroughAThinSlab) {
  PhysicsWorld world;
  // The slab fills y from -0.1 to 0.1, so a ball resting on it has its centre at 0.2.
  world.Create(Body(ShapeDesc::Box({10.0f, 0.2f, 10.0f}), Motion::Static, glm::vec3(0.0f)));
  BodyDesc ball = Body(ShapeDesc::Sphere(0.1f), Motion::Dynamic, GetParam().start);
  // Without gravity the ball arrives at exactly the speed it was given, and one that slides off
  // the slab's edge is not pulled below y = 0.
  ball.useGravity = false;
  const BodyId id = world.Create(ball);
  world.SetVelocity(id, GetParam().velocity);
  for (int i = 0; i < 30; ++i) {
    world.Step(1.0f / 30.0f);
    // Checked after each step against the slab's middle plane, so the failure names the step in
    // which the ball got through.
    ASSERT_GT(PositionOf(world, id).y, 0.0f) << "through the slab after step " << i;
  }
}

// The heights vary where the ball stands when a step begins. From 3.0 plain stepping would go to
// 1.0 and then -1.0, never overlapping the slab, while from 4.05 it would stop at 0.05, inside it.
// The last case comes in at a slant with the same speed, as 36 and 48 combine to 60.
INSTANTIATE_TEST_SUITE_P(Offsets, Tunnelling,
                         testing::Values(TunnelCase{{0.0f, 3.0f, 0.0f}, {0.0f, -60.0f, 0.0f}},
                                         TunnelCase{{0.0f, 3.37f, 0.0f}, {0.0f, -60.0f, 0.0f}},
                                         TunnelCase{{0.0f, 3.71f, 0.0f}, {0.0f, -60.0f, 0.0f}},
                                         TunnelCase{{0.0f, 4.05f, 0.0f}, {0.0f, -60.0f, 0.0f}},
                                         TunnelCase{{0.0f, 4.9f, 0.0f}, {0.0f, -60.0f, 0.0f}},
                                         TunnelCase{{-3.0f, 3.0f, 1.0f}, {36.0f, -48.0f, 0.0f}}));

struct FreezeCase {
  glm::bvec3 freeze;
  bool turns;
};

void PrintTo(const FreezeCase& c, std::ostream* os) { *os << "freeze " << c.freeze.x << c.freeze.y << c.freeze.z; }

class FrozenRotation : public testing::TestWithParam<FreezeCase> {};

// A box dropped on its edge tips over unless its rotation is frozen.
TEST_P(FrozenRotation, TiltedBoxKeepsItsRotationWhenFrozen) {
  PhysicsWorld world;
  world.Create(Ground());
  // Tilted by 30 degrees, the box reaches 0.68 below its centre, so it starts clear of the ground
  // and lands on an edge.
  BodyDesc box = Body(ShapeDesc::Box(glm::vec3(1.0f)), Motion::Dynamic, {0.0f, 1.5f, 0.0f});
  box.rotation = glm::angleAxis(glm::radians(30.0f), glm::vec3(0.0f, 0.0f, 1.0f));
  box.freezeRotation = GetParam().freeze;
  const BodyId id = world.Create(box);
  StepFor(world, 3.0f);
  const float turned = AngleBetween(RotationOf(world, id), box.rotation);
  if (GetParam().turns) {
    // Settling flat means turning about 30 degrees back or 60 degrees on, 0.52 or 1.05 rad, so 0.2
    // is passed either way.
    EXPECT_GT(turned, 0.2f);
  } else {
    EXPECT_LT(turned, 1e-3f);
  }
}

// The last case freezes z alone. That is enough because the box is tilted about z and lands on an
// edge parallel to z, so the impact turns it about that axis only.
INSTANTIATE_TEST_SUITE_P(Axes, FrozenRotation,
                         testing::Values(FreezeCase{glm::bvec3(false), true}, FreezeCase{glm::bvec3(true), false},
                                         FreezeCase{{false, false, true}, false}));

TEST(Dynamics, FrozenAxesIgnoreAngularVelocity) {
  PhysicsWorld world;
  BodyDesc box = Body(ShapeDesc::Box(glm::vec3(1.0f)), Motion::Dynamic, glm::vec3(0.0f));
  box.useGravity = false;
  box.freezeRotation = {true, false, true};
  const BodyId id = world.Create(box);
  world.SetAngularVelocity(id, {2.0f, 3.0f, 4.0f});
  // Read back without a step in between, so the frozen components must already be zero before the
  // solver runs.
  const glm::vec3 w = world.GetAngularVelocity(id);
  EXPECT_EQ(w.x, 0.0f);
  EXPECT_EQ(w.y, 3.0f);
  EXPECT_EQ(w.z, 0.0f);
}

TEST(Dynamics, KinematicBodyPushesDynamicOnes) {
  PhysicsWorld world;
  world.Create(Ground());
  const BodyId ball = world.Create(Body(ShapeDesc::Sphere(0.5f), Motion::Dynamic, {2.0f, 0.5f, 0.0f}));
  // The box spans y from 0.1 to 1.1, which keeps it off the ground while it still meets the ball.
  const BodyId pusher = world.Create(Body(ShapeDesc::Box({1.0f, 1.0f, 4.0f}), Motion::Kinematic, {0.0f, 0.6f, 0.0f}));
  StepFor(world, 1.0f);  // the ball settles and may fall asleep
  for (int i = 1; i <= 100; ++i) {
    // The pose is set before each step, so the body moves 0.04 in every one and gains a speed from
    // it. The front face starts at 0.5 and meets the ball's near side, at 1.5, after 25 moves.
    world.SetPose(pusher, {0.04f * static_cast<float>(i), 0.6f, 0.0f}, glm::quat(1, 0, 0, 0));
    world.Step(kStep);
  }
  // The pusher's front face reached x = 4.5; the ball is ahead of it, not inside it.
  EXPECT_GT(PositionOf(world, ball).x, 4.5f + 0.45f);
  // The speed comes from the pose change over the last step: 0.04 m in 0.02 s is 2 m/s.
  EXPECT_NEAR(world.GetVelocity(pusher).x, 2.0f, 1e-3f);
}

TEST(Dynamics, TeleportedKinematicBodyPushesNothing) {
  PhysicsWorld world;
  world.Create(Ground());
  const BodyId ball = world.Create(Body(ShapeDesc::Sphere(0.5f), Motion::Dynamic, {5.0f, 0.5f, 0.0f}));
  const BodyId mover = world.Create(Body(ShapeDesc::Box({1.0f, 1.0f, 4.0f}), Motion::Kinematic, {0.0f, 0.6f, 0.0f}));
  StepFor(world, 0.5f);
  // The jump from 0 to 10 passes over the ball at 5. Treated as motion, it would give the box a
  // huge speed and could sweep the ball along.
  world.Teleport(mover, {10.0f, 0.6f, 0.0f}, glm::quat(1, 0, 0, 0));
  world.Step(kStep);
  EXPECT_EQ(world.GetVelocity(mover), glm::vec3(0.0f));
  EXPECT_NEAR(PositionOf(world, ball).x, 5.0f, 1e-3f);
}

TEST(Dynamics, GravitySwitch) {
  PhysicsWorld world;
  BodyDesc ball = Body(ShapeDesc::Sphere(0.5f), Motion::Dynamic, {0.0f, 10.0f, 0.0f});
  ball.useGravity = false;
  const BodyId id = world.Create(ball);
  StepFor(world, 1.0f);
  EXPECT_EQ(PositionOf(world, id).y, 10.0f);
  world.SetUseGravity(id, true);
  StepFor(world, 1.0f);
  // The closed formula gives a drop of 4.905. Stepping at 0.02 s updates speed before position and
  // drops about 0.1 more, which the tolerance allows for.
  EXPECT_NEAR(PositionOf(world, id).y, 10.0f - 0.5f * 9.81f, 0.15f);
  world.SetGravity(glm::vec3(0.0f));
  const float y = PositionOf(world, id).y;
  // The ball is still falling at nearly 10 m/s, and removing gravity does not stop it, so its
  // speed is cleared before the height is compared.
  world.SetVelocity(id, glm::vec3(0.0f));
  StepFor(world, 1.0f);
  EXPECT_EQ(PositionOf(world, id).y, y);
}

TEST(Dynamics, MotionSwitchStopsAndStartsABody) {
  PhysicsWorld world;
  const BodyId id = world.Create(Body(ShapeDesc::Sphere(0.5f), Motion::Dynamic, {0.0f, 10.0f, 0.0f}));
  StepFor(world, 0.5f);
  world.SetMotion(id, Motion::Kinematic);
  const float y = PositionOf(world, id).y;
  StepFor(world, 0.5f);
  EXPECT_EQ(PositionOf(world, id).y, y);
  world.SetMotion(id, Motion::Dynamic);
  StepFor(world, 0.5f);
  // Half a second of falling from rest covers about 1.2 m, so 0.5 shows clearly that the body
  // moves again.
  EXPECT_LT(PositionOf(world, id).y, y - 0.5f);
}

// Static bodies are kept apart from moving ones inside the world; a body changing between the two,
// switched off and on, or moved while static must still fall, hold, be hit and carry what rests on it.
TEST(Dynamics, BodiesChangingBetweenStaticAndMovingKeepTheirPlaceInTheWorld) {
  PhysicsWorld world;
  const BodyId slab = world.Create(Body(ShapeDesc::Box({2.0f, 0.2f, 2.0f}), Motion::Static, {0.0f, 5.0f, 0.0f}));
  const BodyId ball = world.Create(Body(ShapeDesc::Sphere(0.25f), Motion::Dynamic, {0.0f, 6.0f, 0.0f}));
  // Casts down from y = 20 and returns the height of the first hit at x. A miss gives -100, so the
  // checks for a negative height below mean that nothing was hit.
  auto hitHeight = [&world](float x) {
    engine::Hit hit;
    return world.Raycast({x, 20.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 40.0f, PhysicsWorld::kAllLayers, false, hit)
               ? 20.0f - hit.distance
               : -100.0f;
  };
  StepFor(world, 1.0f);
  EXPECT_NEAR(PositionOf(world, ball).y, 5.35f, 0.02f) << "rests on the static slab";

  world.SetMotion(slab, Motion::Dynamic);
  StepFor(world, 0.5f);
  EXPECT_LT(PositionOf(world, slab).y, 4.0f) << "falls once dynamic";

  world.SetMotion(slab, Motion::Static);
  // At x = 4 the slab spans 3 to 5, away from the ball dropping near x = 0, so the ray can meet
  // only the slab, whose top is at 1.1.
  world.Teleport(slab, {4.0f, 1.0f, 0.0f}, glm::quat(1, 0, 0, 0));
  StepFor(world, 0.5f);
  EXPECT_EQ(PositionOf(world, slab), glm::vec3(4.0f, 1.0f, 0.0f)) << "holds once static again";
  EXPECT_NEAR(hitHeight(4.0f), 1.1f, 0.01f) << "found where it was moved to";

  // No step runs between these changes and the rays, so queries must see switching off, switching
  // on and destruction at once.
  world.SetEnabled(slab, false);
  EXPECT_LT(hitHeight(4.0f), 0.0f);
  world.SetEnabled(slab, true);
  EXPECT_NEAR(hitHeight(4.0f), 1.1f, 0.01f);
  world.Destroy(slab);
  EXPECT_LT(hitHeight(4.0f), 0.0f);
}

TEST(Dynamics, SleepingBodyFallsWhenItsSupportGoes) {
  PhysicsWorld world;
  const BodyId block = world.Create(Body(ShapeDesc::Box(glm::vec3(1.0f)), Motion::Static, {0.0f, -0.5f, 0.0f}));
  const BodyId ore = world.Create(Body(ShapeDesc::Box(glm::vec3(0.3f)), Motion::Dynamic, {0.0f, 0.15f, 0.0f}));
  StepFor(world, 4.0f);  // long enough to fall asleep
  // A sleeping body is not simulated, so removing its support has to wake it or it would hang in
  // the air.
  world.Destroy(block);
  StepFor(world, 0.5f);
  EXPECT_LT(PositionOf(world, ore).y, -0.5f);
}

TEST(Dynamics, LayerMatrixLetsBodiesPassThrough) {
  PhysicsWorld world;
  world.SetLayersCollide(3, 7, false);
  // Asked in the opposite order to the call above, since the layer matrix must be symmetric.
  EXPECT_FALSE(world.LayersCollide(7, 3));
  world.Create(OnLayer(Ground(), 7));
  const BodyId ghost = world.Create(OnLayer(Body(ShapeDesc::Sphere(0.5f), Motion::Dynamic, {0.0f, 2.0f, 0.0f}), 3));
  const BodyId solid = world.Create(OnLayer(Body(ShapeDesc::Sphere(0.5f), Motion::Dynamic, {3.0f, 2.0f, 0.0f}), 4));
  StepFor(world, 2.0f);
  EXPECT_LT(PositionOf(world, ghost).y, -5.0f);
  EXPECT_NEAR(PositionOf(world, solid).y, 0.5f, 0.02f);
}

TEST(Dynamics, ScaledBodyRestsOnItsScaledShape) {
  PhysicsWorld world;
  world.Create(Ground());
  const BodyId box = world.Create(Body(ShapeDesc::Box(glm::vec3(1.0f)), Motion::Dynamic, {0.0f, 0.5f, 0.0f}));
  world.SetScale(box, {1.0f, 3.0f, 1.0f});
  // Scaled to 3 m high, the box needs its centre at 1.5 to stand on the ground. Left at 0.5 it
  // would start 1 m deep in it, and an unscaled shape would sink back to 0.5.
  world.SetPose(box, {0.0f, 1.5f, 0.0f}, glm::quat(1, 0, 0, 0));
  StepFor(world, 1.0f);
  EXPECT_NEAR(PositionOf(world, box).y, 1.5f, 0.01f);
}

TEST(Dynamics, LinearDampingSlowsABody) {
  PhysicsWorld world;
  BodyDesc ball = Body(ShapeDesc::Sphere(0.5f), Motion::Dynamic, glm::vec3(0.0f));
  ball.useGravity = false;
  // This is a rate rather than Bullet's own damping, where a value of 1 would stop the ball in the
  // first step. After one second 10 / e, about 3.68 m/s, is left.
  ball.linearDamping = 1.0f;  // speed falls by a factor e per second
  const BodyId id = world.Create(ball);
  world.SetVelocity(id, {10.0f, 0.0f, 0.0f});
  StepFor(world, 1.0f);
  EXPECT_NEAR(world.GetVelocity(id).x, 10.0f / std::exp(1.0f), 0.1f);
}

}  // namespace
