// The component layer pushes to the physics world only what moved: these are the ways a
// collider's placement or layer changes without its body being asked, and each must still reach
// the body by the next step.
#include <gtest/gtest.h>

#include "ComponentScene.h"

namespace {

using namespace physics_test;
using engine::BoxCollider;

// What a ray along +x at height y and depth z hits first, or null.
engine::Collider* HitAlongX(ComponentScene& s, float z, float y = 0.0f) {
  engine::RaycastHit hit;
  return s.Physics().Raycast({-20.0f, y, z}, {1, 0, 0}, 40.0f, ~0u, true, hit) ? hit.collider : nullptr;
}

TEST(PhysicsSystem, AStaticColliderFollowsAMovedAncestor) {
  ComponentScene s;
  engine::Object* parent = s.world.CreateObject("Parent");
  engine::Object* middle = s.world.CreateObject("Middle", parent);
  auto* box = s.On(s.Make<BoxCollider>("Box", {0.0f, 0.0f, 0.0f}, false, middle));
  s.StepOnce();
  parent->GetTransform().SetPosition({0.0f, 0.0f, 10.0f});
  s.StepOnce();
  EXPECT_EQ(HitAlongX(s, 10.0f), box);
  EXPECT_EQ(HitAlongX(s, 0.0f), nullptr);
}

// Boxes one above the other on one object: the object's transform is watched once for all of them.
TEST(PhysicsSystem, EveryColliderOfOneObjectFollowsItWhileOthersComeAndGo) {
  ComponentScene s;
  auto* first = s.Make<BoxCollider>("Stack", {0.0f, 0.0f, 0.0f});
  engine::Object& stack = first->GetObject();
  auto add = [&stack](float y) {
    auto* box = stack.AddComponent<BoxCollider>();
    box->SetCenter({0.0f, y, 0.0f});
    return box;
  };
  auto* second = add(2.0f);
  auto* third = add(4.0f);
  s.On(first);
  s.StepOnce();
  stack.GetTransform().SetPosition({0.0f, 0.0f, 5.0f});
  first->SetEnabled(false);  // the one its transform was first watched for
  auto* fourth = add(6.0f);
  s.StepOnce();
  EXPECT_EQ(HitAlongX(s, 5.0f, 0.0f), nullptr);
  EXPECT_EQ(HitAlongX(s, 5.0f, 2.0f), second);
  EXPECT_EQ(HitAlongX(s, 5.0f, 4.0f), third);
  EXPECT_EQ(HitAlongX(s, 5.0f, 6.0f), fourth);
  third->SetEnabled(false);  // one between two of those left
  stack.GetTransform().SetPosition({0.0f, 0.0f, 9.0f});
  s.StepOnce();
  EXPECT_EQ(HitAlongX(s, 9.0f, 2.0f), second);
  EXPECT_EQ(HitAlongX(s, 9.0f, 4.0f), nullptr);
  EXPECT_EQ(HitAlongX(s, 9.0f, 6.0f), fourth);
  EXPECT_EQ(HitAlongX(s, 5.0f, 6.0f), nullptr) << "nothing stays behind";
}

}  // namespace
