// Rigidbodies through the component layer: poses written back, transforms pushed, tunnelling,
// role changes and bad sizes.
#include <gtest/gtest.h>

#include "ComponentScene.h"
#include "engine/core/Log.h"

namespace {

using namespace physics_test;
using engine::BoxCollider;
using engine::CapsuleCollider;
using engine::SphereCollider;

// The box is 1 high and centred at -0.5, so its top face lies at y = 0 and resting heights can be
// read directly as distances from the ground.
BoxCollider* Ground(ComponentScene& s) {
  auto* g = s.Make<BoxCollider>("Ground", {0.0f, -0.5f, 0.0f});
  g->size = {40.0f, 1.0f, 40.0f};
  return s.On(g);
}

TEST(ComponentDynamics, FallingBallLandsAndItsTransformFollows) {
  ComponentScene s;
  Ground(s);
  auto* ball = s.Make<SphereCollider>("Ball", {0.0f, 3.0f, 0.0f});
  auto* rb = s.AddBody(ball->GetObject(), false);
  s.On(ball);
  // Two seconds at 60 frames per second, enough to fall from 3 and settle. The centre then rests
  // one radius, 0.5, above the ground.
  s.world.RunFrames(120);
  EXPECT_NEAR(ball->GetTransform().Position().y, 0.5f, 0.02f);
  EXPECT_NEAR(rb->Velocity().y, 0.0f, 0.05f);
}

TEST(ComponentDynamics, SmallFastBallNeverPassesAThinWallAt30Fps) {
  // 60 units/s against a 0.2-thick box: 1.2 units per fixed step, six wall thicknesses.
  ComponentScene s(1.0f / 30.0f);
  auto* wall = s.Make<BoxCollider>("Wall", {0.0f, 0.0f, 5.0f});
  wall->size = {4.0f, 4.0f, 0.2f};
  s.On(wall);
  // Earlier balls stay in the scene. Their lanes are 0.7 apart while the balls are 0.1 wide, so
  // they don't touch, and all lie within the wall's x range of -2 to 2.
  for (float x : {-1.0f, -0.3f, 0.4f, 1.1f}) {
    auto* ball = s.Make<SphereCollider>("Ball", {x, 0.0f, 0.0f});
    ball->radius = 0.05f;
    auto* rb = s.AddBody(ball->GetObject(), false);
    rb->useGravity = false;
    rb->velocity = {0.0f, 0.0f, 60.0f};
    s.On(ball);
    // Half a second at 60 units/s would carry a free ball to z = 30, so ending below 5 means the
    // wall stopped it.
    s.world.RunFrames(15);
    EXPECT_LT(ball->GetTransform().Position().z, 5.0f) << "ball at x " << x;
  }
}

TEST(ComponentDynamics, MovedStaticAndKinematicBodiesFollowTheirTransforms) {
  ComponentScene s;
  auto* block = s.On(s.Make<BoxCollider>("Block", {0.0f, 0.0f, 0.0f}));
  auto* mover = s.Make<SphereCollider>("Mover", {5.0f, 0.0f, 0.0f});
  s.AddBody(mover->GetObject(), true);
  s.On(mover);
  // The transforms are changed after the bodies exist. A single step must carry position and scale
  // over to them before the rays are cast.
  block->GetTransform().SetPosition({0.0f, 0.0f, 10.0f});
  mover->GetTransform().SetPosition({5.0f, 0.0f, 10.0f});
  block->GetTransform().SetLocalScale(glm::vec3(3.0f));
  s.StepOnce();
  engine::RaycastHit hit;
  ASSERT_TRUE(s.Physics().Raycast({-5.0f, 0.0f, 10.0f}, {1, 0, 0}, 20.0f, ~0u, true, hit));
  EXPECT_EQ(hit.collider, block);
  // The box now reaches from -1.5 to 1.5 in x, so a ray from -5 meets it after 3.5. Unscaled it
  // would be 4.5.
  EXPECT_NEAR(hit.distance, 3.5f, 1e-3f) << "scaled to 3 units";
  ASSERT_TRUE(s.Physics().Raycast({5.0f, 0.0f, 5.0f}, {0, 0, 1}, 20.0f, ~0u, true, hit));
  EXPECT_EQ(hit.collider, mover);
}

TEST(ComponentDynamics, ChildColliderFollowsItsRigidbody) {
  ComponentScene s;
  Ground(s);
  auto* body = s.Make<SphereCollider>("Body", {0.0f, 3.0f, 0.0f});
  s.AddBody(body->GetObject(), false);
  auto* hat = s.Make<BoxCollider>("Hat", {0.0f, 4.0f, 0.0f}, true, &body->GetObject());
  // Sets the hat's own flag while its parent is still off, so On(body) below brings the whole
  // hierarchy up together.
  hat->GetObject().SetActive(true);
  s.On(body);
  s.world.RunFrames(120);
  // The ball comes to rest at 0.5 and the hat keeps its offset of 1 above it.
  EXPECT_NEAR(hat->GetTransform().Position().y, 1.5f, 0.03f);
  engine::RaycastHit hit;
  // At y = 1.5 the ray passes above the ball, whose top is at 1, so a hit there can come only from
  // the hat's own body.
  ASSERT_TRUE(s.Physics().Raycast({-5.0f, 1.5f, 0.0f}, {1, 0, 0}, 20.0f, ~0u, true, hit));
  EXPECT_EQ(hit.collider, hat) << "the child's body moved with the parent";
}

TEST(ComponentDynamics, DisablingTheRigidbodyMakesTheColliderStatic) {
  ComponentScene s;
  auto* ball = s.Make<SphereCollider>("Ball", {0.0f, 3.0f, 0.0f});
  auto* rb = s.AddBody(ball->GetObject(), false);
  s.On(ball);
  EXPECT_TRUE(rb->Body());
  rb->SetEnabled(false);
  // The rigidbody gives up its body at once, without waiting for a step. The collider then stays
  // at 3 for half a second instead of falling.
  EXPECT_FALSE(rb->Body());
  s.world.RunFrames(30);
  EXPECT_FLOAT_EQ(ball->GetTransform().Position().y, 3.0f);
  rb->SetEnabled(true);
  // Enabled again, the rigidbody and its collider refer to one and the same body.
  EXPECT_EQ(rb->Body(), ball->Body());
  s.world.RunFrames(30);
  EXPECT_LT(ball->GetTransform().Position().y, 3.0f);
}

// Each entry builds a collider with one bad size and returns it still switched off. The test
// switches it on, so the error arises while the message listener is already attached.
struct BadSize {
  const char* name;
  std::function<engine::Collider*(ComponentScene&)> make;
  const char* message;
};

const BadSize kBadSizes[] = {
    {"ZeroBoxSide",
     [](ComponentScene& s) {
       auto* c = s.Make<BoxCollider>("Crate", glm::vec3(0.0f));
       c->size = {1.0f, 0.0f, 1.0f};
       return c;
     },
     "[Physics] BoxCollider on 'Crate': size.y must be > 0 (got 0)"},
    {"NegativeSphere",
     [](ComponentScene& s) {
       auto* c = s.Make<SphereCollider>("Ball", glm::vec3(0.0f));
       c->radius = -1.0f;
       return c;
     },
     "[Physics] SphereCollider on 'Ball': radius must be > 0 (got -1)"},
    {"ZeroCapsuleHeight",
     [](ComponentScene& s) {
       auto* c = s.Make<CapsuleCollider>("Pill", glm::vec3(0.0f));
       c->height = 0.0f;
       return c;
     },
     "[Physics] CapsuleCollider on 'Pill': height must be > 0 (got 0)"},
};

class BadSizes : public ::testing::TestWithParam<BadSize> {};

TEST_P(BadSizes, AreLoggedOnceNamingTheObjectAndMakeNoBody) {
  ComponentScene s;
  std::vector<std::string> errors;
  // The listener writes into the local list by reference, so it is disconnected once the frames
  // have run and before the list is checked.
  auto sub = engine::Log::OnMessage().Add([&](const engine::LogMessage& m) {
    if (m.level == engine::LogLevel::Error) errors.emplace_back(m.text);
  });
  engine::Collider* c = s.On(GetParam().make(s));
  // Three more frames give the component a chance to try again. The error must still appear once,
  // not once per frame.
  s.world.RunFrames(3);
  sub.Disconnect();
  EXPECT_FALSE(c->Body());
  EXPECT_EQ(s.Physics().Bodies().BodyCount(), 0u);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(Components, BadSizes, ::testing::ValuesIn(kBadSizes),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
