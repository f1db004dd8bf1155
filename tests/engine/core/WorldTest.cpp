#include "engine/core/World.h"

#include <gtest/gtest.h>

#include "engine/core/Subsystem.h"

namespace {

// Counts the fixed steps it takes part in.
template <int N>
struct Lazy : engine::Subsystem {
  explicit Lazy(engine::World&) {}
  void FixedStep(float) override { ++steps; }
  int steps = 0;
};

// Makes eight more subsystems on first use from inside its own fixed step, as a trigger handler
// starting the first routine of a world does.
struct Maker : engine::Subsystem {
  explicit Maker(engine::World& w) : world(w) {}
  void FixedStep(float) override {
    world.GetSubsystem<Lazy<0>>(), world.GetSubsystem<Lazy<1>>(), world.GetSubsystem<Lazy<2>>();
    world.GetSubsystem<Lazy<3>>(), world.GetSubsystem<Lazy<4>>(), world.GetSubsystem<Lazy<5>>();
    world.GetSubsystem<Lazy<6>>(), world.GetSubsystem<Lazy<7>>();
  }
  engine::World& world;
};

TEST(World, ASubsystemMadeDuringAPassOverTheSubsystemsTakesPartInThatPass) {
  engine::World world;
  world.GetSubsystem<Maker>();
  world.Step(world.Clock().fixedDeltaTime);
  EXPECT_EQ(world.GetSubsystem<Lazy<7>>().steps, 1);
  world.Step(world.Clock().fixedDeltaTime);
  EXPECT_EQ(world.GetSubsystem<Lazy<0>>().steps, 2);
}

}  // namespace
