// A zone-sized world: 3,000 static blocks, 200 dynamic balls rolling over them and 20 trigger
// volumes. Measures one fixed step and single queries in it.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <vector>

#include "engine/physics/PhysicsWorld.h"

namespace {

using engine::BodyDesc;
using engine::Motion;
using engine::PhysicsWorld;
using engine::ShapeDesc;

// Seconds per step; the 100 settling steps in BuildZone therefore cover two simulated seconds.
constexpr float kStep = 1.0f / 50.0f;
constexpr int kColumns = 60;
constexpr int kRows = 50;  // 60 x 50 = 3,000 blocks

// Tiny deterministic generator so every run builds the same world.
struct Lcg {
  // BuildZone creates a fresh generator, so every benchmark here starts from the same ball
  // positions and velocities.
  std::uint32_t state = 12345;
  float Next(float lo, float hi) {
    // Wraps modulo 2^32 by unsigned arithmetic. The low 8 bits are then dropped, leaving 24 that
    // convert to float without rounding.
    state = state * 1664525u + 1013904223u;
    return lo + (hi - lo) * static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
  }
};

// Describes a body with a single shape. Whatever isn't set here keeps the BodyDesc defaults, and
// callers may adjust the result before Create, as the balls do.
BodyDesc Make(const ShapeDesc& shape, Motion motion, glm::vec3 position, bool trigger = false) {
  BodyDesc d;
  d.shapes = {shape};
  d.motion = motion;
  d.position = position;
  d.isTrigger = trigger;
  return d;
}

// Blocks are unit cubes with their tops at y = 0, covering x in [0, 60) and z in [0, 50).
std::unique_ptr<PhysicsWorld> BuildZone(bool ballsMaySleep) {
  auto world = std::make_unique<PhysicsWorld>();
  for (int x = 0; x < kColumns; ++x) {
    for (int z = 0; z < kRows; ++z) {
      // Half a unit is added in x and z because positions are centres: block 0, 0 covers 0 to 1 on
      // both axes, with its top at y = 0.
      world->Create(Make(ShapeDesc::Box(glm::vec3(1.0f)), Motion::Static, {x + 0.5f, -0.5f, z + 0.5f}));
    }
  }
  // Walls keep the balls on the blocks.
  const BodyDesc walls[] = {
      Make(ShapeDesc::Box({62.0f, 4.0f, 1.0f}), Motion::Static, {30.0f, 2.0f, -0.5f}),
      Make(ShapeDesc::Box({62.0f, 4.0f, 1.0f}), Motion::Static, {30.0f, 2.0f, 50.5f}),
      Make(ShapeDesc::Box({1.0f, 4.0f, 52.0f}), Motion::Static, {-0.5f, 2.0f, 25.0f}),
      Make(ShapeDesc::Box({1.0f, 4.0f, 52.0f}), Motion::Static, {60.5f, 2.0f, 25.0f}),
  };
  for (const BodyDesc& wall : walls) world->Create(wall);
  for (int i = 0; i < 20; ++i) {
    // Five zones per row and four rows, 12 apart: i = 13 gives x = 42, z = 30. Each is 6 wide,
    // which leaves gaps of 6, so balls keep entering and leaving.
    const glm::vec3 at(6.0f + 12.0f * static_cast<float>(i % 5), 1.0f, 6.0f + 12.0f * static_cast<float>(i / 5));
    world->Create(Make(ShapeDesc::Box({6.0f, 2.0f, 6.0f}), Motion::Static, at, true));
  }
  Lcg rng;
  for (int i = 0; i < 200; ++i) {
    // The braced position is evaluated left to right, which fixes the order of the random draws.
    BodyDesc ball = Make(ShapeDesc::Sphere(0.3f), Motion::Dynamic,
                         {rng.Next(2.0f, 58.0f), rng.Next(0.3f, 4.0f), rng.Next(2.0f, 48.0f)});
    // With sleeping off, every ball stays in the simulation for the whole run, so the step cost
    // doesn't fall as balls slow down.
    ball.canSleep = ballsMaySleep;
    ball.angularDamping = 0.0f;
    const engine::BodyId id = world->Create(ball);
    // Velocity is set through the id, so the body has to be created first.
    world->SetVelocity(id, {rng.Next(-2.0f, 2.0f), 0.0f, rng.Next(-2.0f, 2.0f)});
  }
  for (int i = 0; i < 100; ++i) world->Step(kStep);  // balls land and start rolling
  return world;
}

// The full-load case: no ball may sleep. Compare it with BM_StepBallsMaySleep, which differs in
// the world only by that flag.
void BM_StepBallsRolling(benchmark::State& state) {
  auto world = BuildZone(false);
  std::size_t events = 0;
  for (auto _ : state) {
    world->Step(kStep);
    // Read after each step and summed, so the counter reports the average number of events per
    // step.
    events += world->TriggerEvents().size();
  }
  state.counters["triggerEvents/step"] = static_cast<double>(events) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_StepBallsRolling)->Unit(benchmark::kMicrosecond);

// The same zone with sleeping allowed, so the result depends on how many balls have come to rest
// by then.
void BM_StepBallsMaySleep(benchmark::State& state) {
  auto world = BuildZone(true);
  for (auto _ : state) world->Step(kStep);
}
BENCHMARK(BM_StepBallsMaySleep)->Unit(benchmark::kMicrosecond);

// The miner's forward probe: a 0.3 m sphere swept 5 m just above the blocks.
void BM_SphereCastAcross(benchmark::State& state) {
  auto world = BuildZone(false);
  std::array<engine::Hit, 16> hits;
  int i = 0;
  int found = 0;
  for (auto _ : state) {
    // The bottom of the sphere is at 0.05, just above the blocks, so the sweep can meet balls
    // without touching the floor. The x position repeats every 50 casts.
    const glm::vec3 origin(5.0f + static_cast<float>(i++ % 50), 0.35f, 25.0f);
    found += world->SphereCastNonAlloc(origin, 0.3f, {0.0f, 0.0f, 1.0f}, 5.0f, PhysicsWorld::kAllLayers, false, hits);
    benchmark::DoNotOptimize(hits);
  }
  state.counters["hits/cast"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SphereCastAcross)->Unit(benchmark::kMicrosecond);

// A sweep down into the blocks, touching several at once.
void BM_SphereCastIntoBlocks(benchmark::State& state) {
  auto world = BuildZone(false);
  std::array<engine::Hit, 16> hits;
  int i = 0;
  int found = 0;
  for (auto _ : state) {
    // x is the middle of a block and z = 20 is a seam between two rows. A radius of 0.6 reaches
    // past the block's half width of 0.5, so the sweep covers three columns and two rows: six
    // blocks.
    const glm::vec3 origin(5.5f + static_cast<float>(i++ % 50), 2.0f, 20.0f);
    found += world->SphereCastNonAlloc(origin, 0.6f, {0.0f, -1.0f, 0.0f}, 5.0f, PhysicsWorld::kAllLayers, false, hits);
    benchmark::DoNotOptimize(hits);
  }
  state.counters["hits/cast"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SphereCastIntoBlocks)->Unit(benchmark::kMicrosecond);

void BM_Raycast(benchmark::State& state) {
  auto world = BuildZone(false);
  engine::Hit hit;
  int i = 0;
  for (auto _ : state) {
    // The ray drops 3 units to reach the block tops, drifting 0.3 in x and 0.6 in z. Starts run
    // from 0.5 to 58.5, so even the last one comes down at x = 58.8, still over the blocks and
    // well within the length of 10.
    const glm::vec3 origin(0.5f + static_cast<float>(i++ % 59), 3.0f, 10.5f);
    // The returned value is kept alive so that the compiler can't discard the query.
    benchmark::DoNotOptimize(world->Raycast(origin, {0.1f, -1.0f, 0.2f}, 10.0f, PhysicsWorld::kAllLayers, false, hit));
  }
}
BENCHMARK(BM_Raycast)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
