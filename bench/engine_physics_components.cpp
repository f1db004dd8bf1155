// The zone-sized world of bench_engine_physics_world built from components: 3,000 static box
// colliders, 200 dynamic sphere rigidbodies and 20 trigger volumes with a behaviour listening.
// Measures one fixed step of the PhysicsSystem (sync, step, write-back, trigger delivery), a
// sphere cast through engine::Physics, and heap allocations per warm step: every malloc, calloc
// and realloc, so Bullet's own allocations (through malloc, not operator new) count too.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>

#include "MallocCounter.h"
#include "engine/app/EngineWorld.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

using namespace engine;

// Fixed step in seconds, 50 steps per simulated second.
constexpr float kStep = 0.02f;

// Repeatable random source with a fixed seed. Next keeps the upper 24 bits as a fraction below 1
// and scales it into the range: a fraction of one half in Next(2, 58) gives 30.
struct Lcg {
  std::uint32_t state = 12345;
  float Next(float lo, float hi) {
    state = state * 1664525u + 1013904223u;
    return lo + (hi - lo) * static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
  }
};

// Gives trigger delivery a real receiver, so the cost of the callbacks is part of the step.
class CountingTrigger final : public Behaviour {
  ORVANE_COMPONENT(CountingTrigger)
 public:
  int stays = 0;
  void OnTriggerStay(Collider&) override { ++stays; }
};

// Returns the component on an object that is still inactive. The caller sets its fields, adds
// further components and then calls SetActive(true), so activation sees the final values.
template <class C>
C* Add(World& world, const char* name, glm::vec3 position) {
  Object* o = world.CreateObject(name);
  o->GetTransform().SetPosition(position);
  o->SetActive(false);
  return o->AddComponent<C>();
}

// Blocks are unit cubes with their tops at y = 0 over x in [0, 60) and z in [0, 50).
std::unique_ptr<EngineWorld> BuildZone() {
  auto world = std::make_unique<EngineWorld>();
  for (int x = 0; x < 60; ++x)
    for (int z = 0; z < 50; ++z)
      Add<BoxCollider>(*world, "Block", {x + 0.5f, -0.5f, z + 0.5f})->GetObject().SetActive(true);
  const std::pair<glm::vec3, glm::vec3> walls[] = {{{30, 2, -0.5f}, {62, 4, 1}},
                                                   {{30, 2, 50.5f}, {62, 4, 1}},
                                                   {{-0.5f, 2, 25}, {1, 4, 52}},
                                                   {{60.5f, 2, 25}, {1, 4, 52}}};
  for (auto [p, size] : walls) {
    auto* w = Add<BoxCollider>(*world, "Wall", p);
    w->size = size;
    w->GetObject().SetActive(true);
  }
  Lcg rng;
  for (int i = 0; i < 200; ++i) {
    auto* ball = Add<SphereCollider>(*world, "Ball", {rng.Next(2, 58), rng.Next(0.3f, 4), rng.Next(2, 48)});
    ball->radius = 0.3f;
    auto* rb = ball->GetObject().AddComponent<Rigidbody>();
    rb->angularDrag = 0.0f;
    rb->velocity = {rng.Next(-2, 2), 0.0f, rng.Next(-2, 2)};
    ball->GetObject().SetActive(true);
  }
  for (int i = 0; i < 20; ++i) {
    auto* zone = Add<BoxCollider>(*world, "Zone", {6.0f + 12.0f * (i % 5), 1.0f, 6.0f + 12.0f * (i / 5)});
    zone->isTrigger = true;
    zone->size = {6.0f, 2.0f, 6.0f};
    zone->GetObject().AddComponent<CountingTrigger>();
    zone->GetObject().SetActive(true);
  }
  return world;
}

void BM_ComponentFixedStep(benchmark::State& state) {
  auto world = BuildZone();
  PhysicsSystem& physics = world->GetSubsystem<PhysicsSystem>();
  for (int i = 0; i < 100; ++i) physics.FixedStep(kStep);  // balls land; and warm the buffers
  long allocations = 0, steps = 0;
  for (auto _ : state) {
    const long before = gAllocations.load();
    physics.FixedStep(kStep);
    allocations += gAllocations.load() - before;
    ++steps;
  }
  state.counters["mallocs/step"] = static_cast<double>(allocations) / static_cast<double>(steps);
  state.counters["pairs"] = static_cast<double>(physics.TriggerPairCount());
}
BENCHMARK(BM_ComponentFixedStep)->Unit(benchmark::kMillisecond);

void BM_ComponentSphereCast(benchmark::State& state) {
  auto world = BuildZone();
  PhysicsSystem& physics = world->GetSubsystem<PhysicsSystem>();
  for (int i = 0; i < 50; ++i) physics.FixedStep(kStep);
  // The miner's forward probe: a 0.3 sphere swept 5 units just above the blocks.
  std::array<RaycastHit, 16> hits;
  int i = 0, found = 0;
  for (auto _ : state) {
    // With radius 0.3 at height 0.35 the sphere clears the block tops by 0.05. The start moves
    // through 50 x positions, from 5 to 54, and then repeats.
    const glm::vec3 origin(5.0f + static_cast<float>(i++ % 50), 0.35f, 25.0f);
    found += Physics::SphereCastNonAlloc(origin, 0.3f, {0.0f, 0.0f, 1.0f}, 5.0f, hits, Physics::kAllLayers, false);
    benchmark::DoNotOptimize(hits);
  }
  // Average number of hits per cast. The world is not stepped in the loop, so each start position
  // meets the same balls every time.
  state.counters["hits/cast"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ComponentSphereCast)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
