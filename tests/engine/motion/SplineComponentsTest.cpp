#include <gtest/gtest.h>

#include <vector>

#include "engine/app/EngineWorld.h"
#include "engine/core/World.h"
#include "engine/motion/Spline.h"
#include "engine/motion/SplineExtrusion.h"
#include "engine/motion/SplineFollower.h"
#include "engine/render/MeshRenderer.h"

using namespace engine;

namespace {

// A straight 10-unit line along +X with thirds-of-the-way handles.
std::vector<BezierPoint> Line() {
  return {{{0, 0, 0}, {0, 0, 0}, {10.0f / 3, 0, 0}}, {{10, 0, 0}, {-10.0f / 3, 0, 0}, {0, 0, 0}}};
}

ExtrusionProfile Slab() { return {{{{-0.5f, 0}, {0, 1}, 0}, {{0.5f, 0}, {0, 1}, 1}}, false}; }

struct SplineComponentTest : ::testing::Test {
  EngineWorld world{{.seed = 1, .frameDelta = 0.1f}};
  Object* track = nullptr;
  Spline* spline = nullptr;
  void SetUp() override {
    world.Scenes().CreateScene("Main");
    track = world.CreateObject("Track");
    spline = track->AddComponent<Spline>();
    spline->SetPoints(Line());
  }
};

TEST_F(SplineComponentTest, WorldQueriesFollowTheTransformInWorldUnits) {
  track->GetTransform().SetLocal({0, 1, 0}, glm::angleAxis(glm::half_pi<float>(), glm::vec3(0, 1, 0)), glm::vec3(2));
  EXPECT_NEAR(spline->Length(), 20.0f, 1e-3f);
  const glm::vec3 p = spline->PositionAtDistance(5.0f);  // a quarter of the way, in world units
  EXPECT_NEAR(p.x, 0.0f, 1e-3f);
  EXPECT_NEAR(p.y, 1.0f, 1e-3f);
  EXPECT_NEAR(p.z, -5.0f, 1e-3f);
  const std::uint64_t revision = spline->Revision();
  BezierPoint end = spline->Points()[1];
  end.position = {20, 0, 0};
  spline->SetPoint(1, end);  // a run-time edit changes the length
  EXPECT_GT(spline->Length(), 30.0f);
  EXPECT_NE(spline->Revision(), revision);
}

struct FollowerTest : SplineComponentTest {
  Object* car = nullptr;
  SplineFollower* follower = nullptr;
  std::vector<std::string> ends;
  ScopedConnection staticEnd;
  void Make(float speed, bool autoStart) {
    car = world.CreateObject("Car");
    car->SetActive(false);
    follower = car->AddComponent<SplineFollower>();
    follower->spline = spline;
    follower->speed = speed;
    follower->autoStart = autoStart;
    staticEnd = SplineFollower::OnEndReached().Add([this](SplineFollower& f) { ends.push_back(f.GetObject().Name()); });
    follower->EndReached.Add([this](SplineFollower&) { ends.push_back("member"); });
    car->SetActive(true);
  }
};

TEST_F(FollowerTest, ReportsTheEndOnceAndStopsThere) {
  Make(4.0f, true);
  world.RunFrames(20);  // 4 units/s for 2 s would be 8; the end comes at 2.5 s
  EXPECT_NEAR(car->GetTransform().Position().x, 8.0f, 1e-3f);
  EXPECT_TRUE(ends.empty());
  world.RunFrames(10);
  EXPECT_EQ(ends, (std::vector<std::string>{"member", "Car"}));
  EXPECT_FALSE(follower->IsMoving());
  EXPECT_NEAR(car->GetTransform().Position().x, 10.0f, 1e-4f);
  follower->Play();  // already at the end: stays, no second report
  world.RunFrames(10);
  EXPECT_EQ(ends.size(), 2u);
  EXPECT_NEAR(follower->distance, 10.0f, 1e-4f);
  // Facing along +X, the direction of travel.
  EXPECT_NEAR(car->GetTransform().Forward().x, 1.0f, 1e-3f);
}

TEST_F(FollowerTest, BackwardsTravelFacesBackwardsAndStopsAtTheStart) {
  Make(-4.0f, true);
  follower->SetDistance(10.0f);
  world.RunFrames(20);  // 8 units back from the end
  EXPECT_NEAR(car->GetTransform().Position().x, 2.0f, 1e-3f);
  EXPECT_NEAR(car->GetTransform().Forward().x, -1.0f, 1e-3f) << "facing -X, the direction of travel";
  EXPECT_TRUE(ends.empty());
  world.RunFrames(10);
  EXPECT_EQ(ends, (std::vector<std::string>{"member", "Car"}));
  EXPECT_FALSE(follower->IsMoving());
  EXPECT_NEAR(follower->distance, 0.0f, 1e-4f);
  EXPECT_NEAR(car->GetTransform().Forward().x, -1.0f, 1e-3f);
}

TEST_F(FollowerTest, WaitsWithoutAutoStartAndPausesOnRequest) {
  Make(2.0f, false);
  world.RunFrames(5);
  EXPECT_EQ(follower->distance, 0.0f);
  follower->Play();
  world.RunFrames(5);
  EXPECT_NEAR(follower->distance, 1.0f, 1e-4f);
  follower->Pause();
  world.RunFrames(5);
  EXPECT_NEAR(follower->distance, 1.0f, 1e-4f);
  follower->SetDistance(9.9f);
  follower->Play();
  world.RunFrames(3);
  EXPECT_EQ(ends.size(), 2u);
  follower->SetDistance(5.0f);  // moved away: a new arrival reports again
  follower->Play();
  world.RunFrames(40);
  EXPECT_EQ(ends.size(), 4u);
}

TEST_F(FollowerTest, LapsOfAClosedSplineWrapTheDistance) {
  spline->SetClosed(true);  // out along the line and straight back: 20 units a lap
  ASSERT_NEAR(spline->Length(), 20.0f, 1e-3f);
  struct Case {
    float speed;
    float distance;  // after 6 s: 24 units travelled either way
  };
  for (Case c : {Case{4.0f, 4.0f}, Case{-4.0f, 16.0f}}) {
    SCOPED_TRACE(c.speed);
    Make(c.speed, true);
    world.RunFrames(60);
    EXPECT_NEAR(follower->distance, c.distance, 1e-3f);
    EXPECT_NEAR(follower->RelativePosition(), c.distance / 20.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(car->GetTransform().Position(), spline->PositionAtDistance(c.distance)), 0.0f, 1e-3f);
    EXPECT_TRUE(follower->IsMoving());
    EXPECT_TRUE(ends.empty());
  }
  follower->SetDistance(45.0f);  // set past two laps
  EXPECT_NEAR(follower->RelativePosition(), 0.25f, 1e-4f);
}

TEST_F(SplineComponentTest, ExtrusionVertexRangeFollowsStartAndEnd) {
  Object* rail = world.CreateObject("Rail");
  rail->GetTransform().SetPosition({0, -1, 0});  // another object: the mesh is in the rail's space
  rail->SetActive(false);
  auto* renderer = rail->AddComponent<MeshRenderer>();
  auto* extrusion = rail->AddComponent<SplineExtrusion>();
  extrusion->spline = spline;
  extrusion->SetProfile(Slab());
  extrusion->SetRange(0.25f, 0.75f);
  rail->SetActive(true);

  struct Case {
    float start, end;
  };
  for (Case c : {Case{0.25f, 0.75f}, Case{0.0f, 0.1f}, Case{0.6f, 1.0f}}) {
    extrusion->SetRange(c.start, c.end);
    world.Step();
    ASSERT_TRUE(renderer->RuntimeMesh());
    const Aabb box = renderer->RuntimeMesh()->Bounds();
    EXPECT_NEAR(box.min.x, 10.0f * c.start, 1e-3f);
    EXPECT_NEAR(box.max.x, 10.0f * c.end, 1e-3f);
    EXPECT_NEAR(box.min.y, 1.0f, 1e-4f);  // the spline sits one unit above the rail's origin
  }
  const int builds = extrusion->BuildCount();
  world.RunFrames(3);  // nothing changed: no rebuild
  EXPECT_EQ(extrusion->BuildCount(), builds);
  track->GetTransform().SetPosition({0, 0, 2});  // the spline moved: rebuilt
  world.Step();
  EXPECT_EQ(extrusion->BuildCount(), builds + 1);
  const Aabb moved = renderer->RuntimeMesh()->Bounds();
  EXPECT_NEAR(moved.min.z + moved.max.z, 4.0f, 1e-3f);  // the slab is centred on the moved path
}

}  // namespace
