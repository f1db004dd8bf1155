// A static body inserted into the broadphase pairs at once with every body that moves whose
// bounds it touches, however the broadphase's pair search on insertion is spared.
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

#include "PhysicsTestBodies.h"

namespace {

using namespace physics_test;
using engine::PhysicsWorld;

constexpr glm::quat kIdentity(1.0f, 0.0f, 0.0f, 0.0f);

// A still kinematic ball (user 2) where the static trigger (user 10) will be made; what comes
// before decides what the broadphase knows of it by then.
struct Arrival {
  const char* what;
  void (*before)(PhysicsWorld& world, engine::BodyId ball);
};

const Arrival kArrivals[] = {
    {"made there and stepped", [](PhysicsWorld& w, engine::BodyId) { w.Step(kStep); }},
    {"placed there after a step elsewhere",
     [](PhysicsWorld& w, engine::BodyId ball) {
       w.SetPose(ball, {30.0f, 0.0f, 0.0f}, kIdentity);
       w.Step(kStep);
       w.Create(Body(ShapeDesc::Box(glm::vec3(1.0f)), Motion::Static, {-30.0f, 0.0f, 0.0f}));
       w.SetPose(ball, glm::vec3(0.0f), kIdentity);
     }},
    {"after a field of static blocks far away",
     [](PhysicsWorld& w, engine::BodyId) {
       w.Step(kStep);
       for (int x = 0; x < 20; ++x)
         for (int z = 0; z < 20; ++z)
           w.Create(Body(ShapeDesc::Box(glm::vec3(1.0f)), Motion::Static, {40.0f + x, 0.0f, static_cast<float>(z)}));
     }},
};

void PrintTo(const Arrival& arrival, std::ostream* out) { *out << arrival.what; }

class StaticInsertion : public testing::TestWithParam<Arrival> {};

TEST_P(StaticInsertion, PairsWithTheStillBodyItIsMadeOn) {
  PhysicsWorld world;
  const engine::BodyId ball = world.Create(Body(ShapeDesc::Sphere(0.5f), Motion::Kinematic, glm::vec3(0.0f), 2));
  GetParam().before(world, ball);
  world.Create(Trigger(ShapeDesc::Box(glm::vec3(2.0f)), Motion::Static, glm::vec3(0.0f), 10));
  world.Step(kStep);
  EXPECT_EQ(Events(world), "E10:2");
}

INSTANTIATE_TEST_SUITE_P(BulletWorld, StaticInsertion, testing::ValuesIn(kArrivals),
                         [](const testing::TestParamInfo<Arrival>& info) {
                           std::string name = info.param.what;
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

}  // namespace
