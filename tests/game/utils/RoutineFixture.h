#pragma once
// A world with one scene and a host behaviour for routines, stepped at 1/60 s.
#include <gtest/gtest.h>

#include "engine/app/EngineWorld.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/routine/RoutineScheduler.h"

namespace test {

class RoutineHost : public engine::Behaviour {
  ORVANE_COMPONENT(RoutineHost)
};

struct RoutineFixture : ::testing::Test {
  engine::EngineWorld world;
  RoutineHost* host = nullptr;
  void SetUp() override {
    world.Scenes().CreateScene("Game");
    host = world.CreateObject("host")->AddComponent<RoutineHost>();
  }
  engine::Object* Make(const char* name, glm::vec3 at = glm::vec3(0.0f)) {
    engine::Object* o = world.CreateObject(name);
    o->GetTransform().SetPosition(at);
    return o;
  }
  void Start(engine::Routine r) { engine::StartRoutine(*host, std::move(r)); }
  // Steps until the game clock has passed `seconds` from now.
  void RunFor(double seconds) {
    const double end = world.Clock().time + seconds;
    while (world.Clock().time < end - 1e-9) world.Step();
  }
};

inline void ExpectNear(glm::vec3 a, glm::vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace test
