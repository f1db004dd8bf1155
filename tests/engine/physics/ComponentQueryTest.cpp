// Queries through engine::Physics: hits name colliders and rigidbodies, respect layer masks and
// the trigger choice, and come nearest first.
#include <gtest/gtest.h>

#include <array>

#include "ComponentScene.h"
#include "engine/physics/Physics.h"

namespace {

using namespace physics_test;
using engine::BoxCollider;
using engine::Physics;
using engine::RaycastHit;
using engine::SphereCollider;

// Unit boxes along +x at 2, 4, 6 (layer 1, 2, 1) and a trigger sphere at 8.
struct Row : ::testing::Test {
  ComponentScene s;
  std::array<BoxCollider*, 3> boxes{};
  SphereCollider* trigger = nullptr;

  void SetUp() override {
    for (int i = 0; i < 3; ++i) {
      // The boxes are 1 wide, so their near faces lie at 1.5, 3.5 and 5.5. The distances expected
      // in the tests follow from these.
      boxes[i] = s.Make<BoxCollider>("Box" + std::to_string(i), {2.0f + 2.0f * i, 0.0f, 0.0f});
      boxes[i]->GetObject().SetLayer(i == 1 ? 2 : 1);
      s.On(boxes[i]);
    }
    trigger = s.On(s.Make<SphereCollider>("Trigger", {8.0f, 0.0f, 0.0f}, true));
  }
  // Joins the object names in the order of the hits, so one string comparison checks both which
  // objects were found and their order.
  std::string Names(const std::vector<RaycastHit>& hits) {
    std::string out;
    for (auto& h : hits) out += (out.empty() ? "" : " ") + h.collider->GetObject().Name();
    return out;
  }
};

TEST_F(Row, SphereCastAllNearestFirstWithMasksAndTriggerChoice) {
  std::vector<RaycastHit> hits;
  const glm::vec3 from(-1.0f, 0.0f, 0.0f), dir(1.0f, 0.0f, 0.0f);
  Physics::SphereCastAll(from, 0.25f, dir, 20.0f, hits);
  EXPECT_EQ(Names(hits), "Box0 Box1 Box2 Trigger");
  // The sphere's centre stops one radius short of the face, at 1.5 - 0.25 = 1.25, which is 2.25
  // from the start at -1. The contact point itself lies on the face.
  EXPECT_NEAR(hits[0].distance, 2.25f, 1e-3f);
  EXPECT_NEAR(hits[0].point.x, 1.5f, 1e-3f);
  EXPECT_NEAR(hits[0].normal.x, -1.0f, 1e-3f);
  // The same vector is passed again, so a call must replace the earlier hits rather than append to
  // them.
  Physics::SphereCastAll(from, 0.25f, dir, 20.0f, hits, Physics::kAllLayers, false);
  EXPECT_EQ(Names(hits), "Box0 Box1 Box2");
  Physics::SphereCastAll(from, 0.25f, dir, 20.0f, hits, 1u << 2, true);
  EXPECT_EQ(Names(hits), "Box1");
  // Box1 would need a sweep of 4.25 to be touched, so a limit of 3 leaves Box0 alone.
  Physics::SphereCastAll(from, 0.25f, dir, 3.0f, hits);
  EXPECT_EQ(Names(hits), "Box0") << "max distance cuts the sweep";
}

TEST_F(Row, NonAllocFillsOnlyTheBufferNearestFirst) {
  std::array<RaycastHit, 2> buffer{};
  // Four objects lie on the path but the buffer holds two. The result must be the two nearest, not
  // whichever two were met first.
  const int n = Physics::SphereCastNonAlloc({-1, 0, 0}, 0.25f, {1, 0, 0}, 20.0f, buffer);
  ASSERT_EQ(n, 2);
  EXPECT_EQ(buffer[0].collider, boxes[0]);
  EXPECT_EQ(buffer[1].collider, boxes[1]);
}

TEST_F(Row, RaycastAndOverlapHonourMaskAndTriggers) {
  RaycastHit hit;
  // The ray crosses Box0 on its way, but the mask admits layer 2 alone. The near face of Box1 at
  // 3.5 is 4.5 from the start.
  ASSERT_TRUE(Physics::Raycast({-1, 0, 0}, {1, 0, 0}, 20.0f, hit, 1u << 2));
  EXPECT_EQ(hit.collider, boxes[1]);
  // The boxes have no rigidbody, so the field is null although the hit is valid.
  EXPECT_EQ(hit.rigidbody, nullptr);
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
  // Starting at 7 the ray is already beyond Box2, which ends at 6.5, so the trigger is all that
  // lies ahead.
  EXPECT_FALSE(Physics::Raycast({7, 0, 0}, {1, 0, 0}, 5.0f, hit, Physics::kAllLayers, false));
  ASSERT_TRUE(Physics::Raycast({7, 0, 0}, {1, 0, 0}, 5.0f, hit, Physics::kAllLayers, true));
  EXPECT_EQ(hit.collider, trigger);

  std::vector<engine::Collider*> found;
  // The sphere covers x from 6 to 8 and so overlaps the end of Box2 as well as the trigger, which
  // begins at 7.5.
  EXPECT_EQ(Physics::OverlapSphere({7.0f, 0.0f, 0.0f}, 1.0f, found), 2);
  EXPECT_EQ(Physics::OverlapSphere({7.0f, 0.0f, 0.0f}, 1.0f, found, Physics::kAllLayers, false), 1);
  EXPECT_EQ(found[0], boxes[2]);
}

TEST_F(Row, SwitchedOffCollidersAreNotFound) {
  // No step follows, so switching the object off must take its body out of queries immediately.
  boxes[0]->GetObject().SetActive(false);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({-1, 0, 0}, {1, 0, 0}, 20.0f, hit));
  EXPECT_EQ(hit.collider, boxes[1]);
}

TEST(ComponentQueries, HitNamesTheAttachedRigidbody) {
  ComponentScene s;
  auto* ball = s.Make<SphereCollider>("Ball", {0.0f, 0.0f, 3.0f});
  auto* rb = s.AddBody(ball->GetObject(), true);
  s.On(ball);
  RaycastHit hit;
  // The ray is cast straight after On, which shows that a new body can be found before the first
  // step.
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10.0f, hit));
  EXPECT_EQ(hit.collider, ball);
  EXPECT_EQ(hit.rigidbody, rb);
}

}  // namespace
