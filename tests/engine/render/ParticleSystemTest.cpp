/*
 * Checks how many particles a system spawns, how long they live, where they move and how they look
 * as they age. Most tests call Step directly with a fixed quarter second, so the counts can be
 * worked out by hand; one lets the world's frames do the stepping. MakeSystem turns off the
 * default rate and gives particles a long life, and each test then sets what it is about before it
 * steps.
 */
#include "engine/app/EngineWorld.h"
#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include "SceneFixture.h"

namespace engine {
namespace {

// Steps of 1/4 s: exact in binary, so rate arithmetic has no rounding to argue about.
constexpr float kDt = 0.25f;

class ParticleSystemTest : public SceneFixture {
 protected:
  // The world gets the same step, so four of its frames also make one second.
  ParticleSystemTest() : SceneFixture(kDt) {}

  ParticleSystem* MakeSystem() {
    auto* p = Make("Sparks")->AddComponent<ParticleSystem>();
    p->rateOverTime = 0.0f;
    p->startLifetime = 100.0f;  // nothing dies unless a test says so
    p->maxParticles = 10000;
    return p;
  }
  static void Run(ParticleSystem& p, int steps) {
    for (int i = 0; i < steps; ++i) p.Step(kDt);
  }
};

struct SpawnCase {
  const char* name;
  float rate;
  std::vector<ParticleBurst> bursts;
  float duration;
  bool looping;
  int steps;
  int expected;
};

TEST_F(ParticleSystemTest, SpawnCountsForRatesAndBursts) {
  // At 10 per second a step owes 2.5 particles, so eight steps give 20 only if the half is carried
  // over. The one-shot case makes 2 from the rate and 2 + 3 from bursts in its one second, and
  // nothing in the eight steps after it. In the last case one step of 0.25 s covers two cycles of
  // 0.125 s, so the burst fires at 0.0625 and at 0.1875.
  const SpawnCase cases[] = {
      {"rate carries fractions between steps", 10.0f, {}, 5.0f, true, 8, 20},
      {"rate over a loop boundary", 4.0f, {}, 1.0f, true, 10, 10},
      {"burst at the start fires once per cycle", 0.0f, {{0.0f, 5}}, 1.0f, true, 8, 10},
      {"bursts inside one cycle", 0.0f, {{0.0f, 2}, {0.6f, 3}}, 1.0f, true, 4, 5},
      {"one-shot: one cycle only", 2.0f, {{0.0f, 2}, {0.5f, 3}}, 1.0f, false, 12, 7},
      {"a step longer than a cycle fires every burst it covers", 0.0f, {{0.0625f, 1}}, 0.125f, true, 1, 2},
  };
  for (const SpawnCase& c : cases) {
    // A fresh system for each case, so no particles or elapsed time carry over from the one
    // before.
    ParticleSystem* p = MakeSystem();
    p->rateOverTime = c.rate;
    p->bursts = c.bursts;
    p->duration = c.duration;
    p->looping = c.looping;
    Run(*p, c.steps);
    EXPECT_EQ(p->ParticleCount(), c.expected) << c.name;
    // The one-shot system has run past its duration and stopped by itself; the looping ones go on.
    EXPECT_EQ(p->IsPlaying(), c.looping) << c.name;
  }
}

TEST_F(ParticleSystemTest, LifetimeMaxParticlesStopAndPlay) {
  ParticleSystem* p = MakeSystem();
  p->rateOverTime = 4.0f;  // one per step
  p->startLifetime = 1.0f;
  Run(*p, 20);
  EXPECT_EQ(p->ParticleCount(), 4) << "a particle lives four steps";

  p->Stop();
  Run(*p, 3);
  // One particle was born in each of the last four steps, so three steps without new ones leave
  // the youngest.
  EXPECT_EQ(p->ParticleCount(), 1) << "stopped: the live ones run out";
  EXPECT_TRUE(p->IsAlive());
  Run(*p, 1);
  EXPECT_FALSE(p->IsAlive());
  p->Play();
  Run(*p, 1);
  EXPECT_EQ(p->ParticleCount(), 1);

  p->maxParticles = 6;
  p->Emit(50);
  // One particle is already alive, so five of the fifty fit under the limit.
  EXPECT_EQ(p->ParticleCount(), 6);
}

TEST_F(ParticleSystemTest, TheWorldStepsParticlesHeadlessWithoutPlayOnAwakeTheyWait) {
  ParticleSystem* p = MakeSystem();
  p->rateOverTime = 8.0f;
  world_->RunFrames(4);
  EXPECT_EQ(p->ParticleCount(), 8);
  EXPECT_EQ(system_.LastFrame().particles, 8);

  auto* idle = Make("Idle")->AddComponent<ParticleSystem>();
  EXPECT_TRUE(idle->IsPlaying()) << "plays on awake by default";
  Object* o = Make("Waiting");
  // Adding the component to an active object would start it at once, as the idle one shows. The
  // inactive object delays that until playOnAwake has been cleared.
  o->SetActive(false);
  auto* waiting = o->AddComponent<ParticleSystem>();
  waiting->playOnAwake = false;
  o->SetActive(true);
  world_->RunFrames(4);
  EXPECT_EQ(waiting->ParticleCount(), 0);
  EXPECT_FALSE(waiting->IsPlaying());
}

TEST_F(ParticleSystemTest, WorldSpaceParticlesStayBehindLocalOnesRideAlong) {
  for (SimulationSpace space : {SimulationSpace::World, SimulationSpace::Local}) {
    ParticleSystem* p = MakeSystem();
    p->simulationSpace = space;
    p->coneAngle = 0.0f;
    p->startSpeed = 1.0f;
    p->GetTransform().SetPosition({2, 0, 0});
    p->Emit(1);
    Run(*p, 4);  // one second straight up
    // The system moves after the flight: a world-space particle must keep its place, a local one
    // must shift by the same 10 units.
    p->GetTransform().SetPosition({2, 0, 10});
    const glm::vec3 at = p->WorldPosition(p->Particles().front());
    const glm::vec3 expected = space == SimulationSpace::World ? glm::vec3(2, 1, 0) : glm::vec3(2, 1, 10);
    EXPECT_NEAR(glm::distance(at, expected), 0.0f, 1e-5f) << static_cast<int>(space);
  }
}

TEST_F(ParticleSystemTest, GravityBendsThePathAndColourAndSizeFollowTheAge) {
  ParticleSystem* p = MakeSystem();
  p->coneAngle = 0.0f;
  p->startSpeed = 0.0f;
  p->gravity = 1.0f;
  p->startLifetime = 2.0f;
  p->startSize = 1.0f;
  p->endSize = 0.0f;
  p->colors = {{1, 0, 0, 1}, {0, 0, 1, 0}};
  p->Emit(1);
  Run(*p, 4);
  const Particle& q = p->Particles().front();
  // Gravity is a factor here and not an acceleration in units: at 1 unit per second squared the
  // particle would have fallen about half a unit.
  EXPECT_LT(q.position.y, -4.0f) << "fell for a second";
  // One second is half of the two-second life, so size and colour are midway between their start
  // and end values.
  EXPECT_FLOAT_EQ(p->SizeOf(q), 0.5f);
  const glm::vec4 half = p->ColorOf(q);
  EXPECT_FLOAT_EQ(half.r, 0.5f);
  EXPECT_FLOAT_EQ(half.b, 0.5f);
  EXPECT_FLOAT_EQ(half.a, 0.5f);
}

TEST_F(ParticleSystemTest, TheSameSeedGivesTheSameSpray) {
  auto spray = [](std::uint64_t seed) {
    // A new world for each call starts the random numbers from the seed again. The positions are
    // copied out because the particles go away with the world.
    EngineWorld world(WorldOptions{.seed = seed});
    auto* p = world.CreateObject("Sparks")->AddComponent<ParticleSystem>();
    p->Emit(20);
    p->Step(0.5f);
    std::vector<float> xs;
    for (const Particle& q : p->Particles()) xs.push_back(q.position.x);
    return xs;
  };
  EXPECT_EQ(spray(3), spray(3));
  EXPECT_NE(spray(3), spray(4));
}

}  // namespace
}  // namespace engine
