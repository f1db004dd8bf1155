// Sphere casts, ray casts and overlaps: order, distances, layer masks and trigger inclusion.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "PhysicsTestBodies.h"

namespace {

using namespace physics_test;
using engine::BodyId;
using engine::Hit;
using engine::PhysicsWorld;

// Sends sphere casts, rays and overlap spheres at a row of three static cubes and checks which
// bodies come back, in what order and how far away. The fixture builds the row anew for each test,
// Cast runs a sphere cast along +X, and Users reduces hits to user ids so that their order can be
// compared. A cube's user id is its x position, so expected distances follow from the id. The
// fixture's tests never step the world: creating, disabling and destroying must show in queries at
// once. The last test steps a world of its own.
constexpr std::uint32_t kAll = PhysicsWorld::kAllLayers;
constexpr glm::vec3 kRight(1.0f, 0.0f, 0.0f);

std::vector<std::uint64_t> Users(const std::vector<Hit>& hits) {
  std::vector<std::uint64_t> users;
  for (const Hit& h : hits) users.push_back(h.userId);
  return users;
}

// Unit cubes along +X at x = 2, 5 and 8 (created out of order), users 2, 5, 8, on layers 1, 2, 3.
class Queries : public testing::Test {
 protected:
  void SetUp() override {
    for (int x : {5, 8, 2}) {
      const BodyDesc cube = Body(ShapeDesc::Box(glm::vec3(1.0f)), Motion::Static, {x, 0.0f, 0.0f}, x);
      // Integer division gives the layers: 2 / 3 + 1 = 1, 5 / 3 + 1 = 2 and 8 / 3 + 1 = 3.
      ids_[x] = world_.Create(OnLayer(cube, x / 3 + 1));
    }
  }

  std::vector<Hit> Cast(glm::vec3 origin, float maxDistance, std::uint32_t mask = kAll, bool triggers = false) {
    std::vector<Hit> hits;
    world_.SphereCastAll(origin, 0.25f, kRight, maxDistance, mask, triggers, hits);
    return hits;
  }

  PhysicsWorld world_;
  // Indexed by user id, so it needs nine entries to reach 8; those without a cube stay default.
  std::array<BodyId, 9> ids_{};
};

TEST_F(Queries, SphereCastHitsEveryBodyNearestFirst) {
  const std::vector<Hit> hits = Cast(glm::vec3(0.0f), 20.0f);
  ASSERT_EQ(Users(hits), (std::vector<std::uint64_t>{2, 5, 8}));
  for (const Hit& h : hits) {
    // Distance is how far the sphere's centre travels, while the point lies on the cube. For user
    // 2 the face is at 1.5 and the distance is 1.25.
    const float face = static_cast<float>(h.userId) - 0.5f;
    EXPECT_NEAR(h.distance, face - 0.25f, 1e-3f);
    EXPECT_NEAR(h.point.x, face, 1e-3f);
    EXPECT_NEAR(h.normal.x, -1.0f, 1e-3f);
    EXPECT_EQ(h.body, ids_[h.userId]);
  }
}

TEST_F(Queries, SphereCastStopsAtMaxDistance) {
  // The sphere touches cube 5 after 4.5 - 0.25 = 4.25, so these two lengths fall just past and
  // just short of it.
  EXPECT_EQ(Users(Cast(glm::vec3(0.0f), 4.26f)), (std::vector<std::uint64_t>{2, 5}));
  EXPECT_EQ(Users(Cast(glm::vec3(0.0f), 4.24f)), (std::vector<std::uint64_t>{2}));
}

TEST_F(Queries, SphereCastReportsBodiesTouchedAtTheStartAtDistanceZero) {
  // Cube 2 ends at x = 2.5, only 0.1 from the start, so the 0.25 sphere already overlaps it.
  const std::vector<Hit> hits = Cast({2.6f, 0.0f, 0.0f}, 20.0f);
  ASSERT_EQ(Users(hits), (std::vector<std::uint64_t>{2, 5, 8}));
  EXPECT_EQ(hits[0].distance, 0.0f);
  EXPECT_NEAR(hits[1].distance, 4.5f - 2.6f - 0.25f, 1e-3f);
}

TEST_F(Queries, LayerMaskChoosesBodies) {
  // Layers: user 2 -> 1, user 5 -> 2, user 8 -> 3.
  EXPECT_EQ(Users(Cast(glm::vec3(0.0f), 20.0f, (1u << 1) | (1u << 3))), (std::vector<std::uint64_t>{2, 8}));
  EXPECT_EQ(Users(Cast(glm::vec3(0.0f), 20.0f, 1u << 2)), (std::vector<std::uint64_t>{5}));
  // No cube is on layer 0.
  EXPECT_TRUE(Cast(glm::vec3(0.0f), 20.0f, 1u << 0).empty());
  Hit hit;
  // The ray has to pass through cubes 2 and 5, which the mask leaves out, to reach 8.
  ASSERT_TRUE(world_.Raycast(glm::vec3(0.0f), kRight, 20.0f, 1u << 3, false, hit));
  EXPECT_EQ(hit.userId, 8u);
  std::vector<Hit> overlaps;
  // The sphere reaches all three cubes, since 2 and 8 are each 2.5 from its centre; the mask alone
  // brings the count down to 1.
  EXPECT_EQ(world_.OverlapSphere({5.0f, 0.0f, 0.0f}, 4.0f, 1u << 2, false, overlaps), 1);
}

TEST_F(Queries, TriggersCountOnlyWhenAskedFor) {
  // The trigger spans x = 3 to 4, in the gap between cube 2, which ends at 2.5, and cube 5, which
  // begins at 4.5.
  world_.Create(Trigger(ShapeDesc::Box(glm::vec3(1.0f)), Motion::Static, {3.5f, 0.0f, 0.0f}, 3));
  EXPECT_EQ(Users(Cast(glm::vec3(0.0f), 20.0f)), (std::vector<std::uint64_t>{2, 5, 8}));
  EXPECT_EQ(Users(Cast(glm::vec3(0.0f), 20.0f, kAll, true)), (std::vector<std::uint64_t>{2, 3, 5, 8}));
  Hit hit;
  // Starting at 2.75 puts the ray past cube 2 and before the trigger, so the flag alone decides
  // between 3 and 5.
  ASSERT_TRUE(world_.Raycast({2.75f, 0.0f, 0.0f}, kRight, 20.0f, kAll, true, hit));
  EXPECT_EQ(hit.userId, 3u);
  ASSERT_TRUE(world_.Raycast({2.75f, 0.0f, 0.0f}, kRight, 20.0f, kAll, false, hit));
  EXPECT_EQ(hit.userId, 5u);
  std::vector<Hit> overlaps;
  EXPECT_EQ(world_.OverlapSphere({3.5f, 0.0f, 0.0f}, 0.2f, kAll, false, overlaps), 0);
  EXPECT_EQ(world_.OverlapSphere({3.5f, 0.0f, 0.0f}, 0.2f, kAll, true, overlaps), 1);
}

TEST_F(Queries, CallerBufferGetsTheNearestHits) {
  std::array<Hit, 2> small;
  // With room for two, the nearest must be kept rather than the first found: in creation order the
  // buffer would hold 5 and 8.
  EXPECT_EQ(world_.SphereCastNonAlloc(glm::vec3(0.0f), 0.25f, kRight, 20.0f, kAll, false, small), 2);
  EXPECT_EQ(small[0].userId, 2u);
  EXPECT_EQ(small[1].userId, 5u);
  std::array<Hit, 8> large;
  // The return value is the number of hits written; entries beyond it are not results.
  EXPECT_EQ(world_.SphereCastNonAlloc(glm::vec3(0.0f), 0.25f, kRight, 20.0f, kAll, false, large), 3);
  EXPECT_EQ(large[2].userId, 8u);
  EXPECT_EQ(world_.SphereCastNonAlloc(glm::vec3(0.0f), 0.25f, kRight, 20.0f, kAll, false, std::span<Hit>()), 0);
}

TEST_F(Queries, CompoundBodyGivesOneHitAtItsNearestChild) {
  // At z = 3 the pair is clear of the row. Its box begins at x = -0.75 and its sphere at 0.25, and
  // the cast crosses both, yet one hit at the box is expected.
  BodyDesc pair = Body(ShapeDesc::Box(glm::vec3(0.5f), {-0.5f, 0.0f, 0.0f}), Motion::Static, {0.0f, 0.0f, 3.0f}, 7);
  pair.shapes.push_back(ShapeDesc::Sphere(0.25f, {0.5f, 0.0f, 0.0f}));
  world_.Create(pair);
  std::vector<Hit> hits;
  world_.SphereCastAll({-5.0f, 0.0f, 3.0f}, 0.1f, kRight, 20.0f, kAll, false, hits);
  ASSERT_EQ(Users(hits), (std::vector<std::uint64_t>{7}));
  EXPECT_NEAR(hits[0].distance, 5.0f - 0.75f - 0.1f, 1e-3f);
}

TEST_F(Queries, RaycastFindsTheNearestSurface) {
  Hit hit;
  // The direction has length 3 on purpose. Distance must still come out in metres, 1.5, and not as
  // a multiple of the direction, 0.5.
  ASSERT_TRUE(world_.Raycast({0.0f, 0.2f, 0.0f}, {3.0f, 0.0f, 0.0f}, 20.0f, kAll, false, hit));
  EXPECT_EQ(hit.userId, 2u);
  EXPECT_NEAR(hit.distance, 1.5f, 1e-3f);
  EXPECT_NEAR(hit.point.x, 1.5f, 1e-3f);
  EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f);
  EXPECT_FALSE(world_.Raycast({0.0f, 0.2f, 0.0f}, kRight, 1.4f, kAll, false, hit));
  EXPECT_FALSE(world_.Raycast({0.0f, 0.2f, 0.0f}, -kRight, 20.0f, kAll, false, hit));
}

TEST_F(Queries, RayStartingInsideABodySkipsIt) {
  Hit hit;
  // The ray starts at the centre of cube 2. A sphere cast differs: it reports a body it touches at
  // the start, at distance zero.
  ASSERT_TRUE(world_.Raycast({2.0f, 0.0f, 0.0f}, kRight, 20.0f, kAll, false, hit));
  EXPECT_EQ(hit.userId, 5u);
}

TEST_F(Queries, OverlapSphereIsExact) {
  std::vector<Hit> hits;
  // The sphere's lowest point is at 1.0 - 0.5 = 0.5, exactly the top face, and touching counts.
  // Raised by 0.01 it finds nothing.
  EXPECT_EQ(world_.OverlapSphere({2.0f, 1.0f, 0.0f}, 0.5f, kAll, false, hits), 1);  // touches the top face
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].userId, 2u);
  EXPECT_NEAR(hits[0].point.y, 0.5f, 1e-3f);
  EXPECT_NEAR(hits[0].normal.y, 1.0f, 1e-3f);
  EXPECT_EQ(world_.OverlapSphere({2.0f, 1.01f, 0.0f}, 0.5f, kAll, false, hits), 0);
  // Between cubes 2 and 5: a 1 m sphere touches both faces, a slightly smaller one neither.
  EXPECT_EQ(world_.OverlapSphere({3.5f, 0.0f, 0.0f}, 0.99f, kAll, false, hits), 0);
  EXPECT_EQ(world_.OverlapSphere({3.5f, 0.0f, 0.0f}, 1.0f, kAll, false, hits), 2);
}

TEST_F(Queries, DisabledAndDestroyedBodiesAreNotHit) {
  world_.SetEnabled(ids_[2], false);
  world_.Destroy(ids_[5]);
  EXPECT_EQ(Users(Cast(glm::vec3(0.0f), 20.0f)), (std::vector<std::uint64_t>{8}));
  // The id stays usable while a body is disabled, so cube 2 comes back under the same one; cube 5
  // was destroyed and stays gone.
  world_.SetEnabled(ids_[2], true);
  EXPECT_EQ(Users(Cast(glm::vec3(0.0f), 20.0f)), (std::vector<std::uint64_t>{2, 8}));
}

TEST_F(Queries, BadArgumentsFindNothing) {
  std::vector<Hit> hits;
  // NaN compares false with everything, so a plain test such as "less than or equal to zero" does
  // not catch it.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  world_.SphereCastAll(glm::vec3(0.0f), 0.25f, glm::vec3(0.0f), 20.0f, kAll, false, hits);
  EXPECT_TRUE(hits.empty());
  world_.SphereCastAll(glm::vec3(0.0f), 0.0f, kRight, 20.0f, kAll, false, hits);
  EXPECT_TRUE(hits.empty());
  world_.SphereCastAll({nan, 0.0f, 0.0f}, 0.25f, kRight, 20.0f, kAll, false, hits);
  EXPECT_TRUE(hits.empty());
  Hit hit;
  EXPECT_FALSE(world_.Raycast(glm::vec3(0.0f), kRight, nan, kAll, false, hit));
  EXPECT_EQ(world_.OverlapSphere(glm::vec3(2.0f), -1.0f, kAll, false, hits), 0);
  // An endless cast is capped, not refused.
  world_.SphereCastAll(glm::vec3(0.0f), 0.25f, kRight, std::numeric_limits<float>::infinity(), kAll, false, hits);
  EXPECT_EQ(hits.size(), 3u);
}

}  // namespace

namespace {

// A fast ball deflected by a ramp ends the step far from where it was heading; queries right
// after the step must find it where it is.
TEST(QueriesAfterStep, SeeBodiesWhereTheStepLeftThem) {
  PhysicsWorld world;
  BodyDesc ramp = physics_test::Body(ShapeDesc::Box(glm::vec3(4.0f)), Motion::Static, glm::vec3(0.0f));
  ramp.rotation = glm::angleAxis(glm::radians(45.0f), glm::vec3(0.0f, 0.0f, 1.0f));
  world.Create(ramp);
  const float surface = 2.0f * std::sqrt(2.0f);  // height of the ramp's top edge above its centre
  // At x = 0.5 the slope is 0.5 below the top edge. The extra 0.1 * sqrt(2) is the height at which
  // a 0.1 ball just touches a 45 degree face, so it starts in contact.
  BodyDesc ball = physics_test::Body(ShapeDesc::Sphere(0.1f), Motion::Dynamic,
                                     {0.5f, surface - 0.5f + 0.1f * std::sqrt(2.0f), 0.0f});
  ball.useGravity = false;
  const BodyId id = world.Create(ball);
  // Undeflected, the ball would drop 0.6 m in the step. Sliding along the slope moves it about 0.3
  // m sideways, twice what the check below asks for.
  world.SetVelocity(id, {0.0f, -30.0f, 0.0f});
  world.Step(kStep);
  const glm::vec3 at = PositionOf(world, id);
  ASSERT_GT(std::abs(at.x - 0.5f), 0.15f) << "the ball was not deflected; the test shows nothing";
  std::vector<Hit> hits;
  // The tiny sphere sits at the ball's centre, and the ramp is about a ball radius away, so the
  // one hit is the ball.
  EXPECT_EQ(world.OverlapSphere(at, 0.01f, kAll, false, hits), 1);
}

}  // namespace
