#include <gtest/gtest.h>

#include "SceneFixture.h"

namespace engine {
namespace {

class SeenCounter : public Behaviour {
  ORVANE_COMPONENT(SeenCounter)
 public:
  void OnBecameVisible() override { ++seen; }
  int seen = 0;
};

class VisibilityTest : public SceneFixture {};

TEST_F(VisibilityTest, OnBecameVisibleReachesEveryBehaviourOnceWhenTheRendererFirstComesIntoView) {
  MakeCamera();                                 // looking down +z
  MeshRenderer* block = MakeBlock({0, 0, -5});  // behind the camera
  auto* first = block->GetObject().AddComponent<SeenCounter>();
  auto* second = block->GetObject().AddComponent<SeenCounter>();
  world_->Step();
  EXPECT_EQ(first->seen, 0);
  EXPECT_EQ(system_.LastFrame().renderers, 1);
  EXPECT_EQ(system_.LastFrame().visible, 0);

  block->GetTransform().SetPosition({0, 0, 5});
  world_->Step();
  EXPECT_EQ(first->seen, 1);
  EXPECT_EQ(second->seen, 1);
  EXPECT_EQ(system_.LastFrame().visible, 1);

  world_->Step();
  block->GetTransform().SetPosition({0, 0, -5});
  world_->Step();
  block->GetTransform().SetPosition({0, 0, 5});
  world_->Step();
  EXPECT_EQ(first->seen, 1) << "only the first time";
}

TEST_F(VisibilityTest, TheFrustumEdgeCountsAndDisabledBehavioursAreNotCalled) {
  MakeCamera();
  // Half a block beyond the right edge of the view at depth 10 (half-width = 10 tan(30) * 9/16).
  const float edge = 10.0f * std::tan(glm::radians(30.0f)) * 540.0f / 960.0f;
  MeshRenderer* touching = MakeBlock({edge + 0.45f, 0, 10});
  MeshRenderer* outside = MakeBlock({edge + 0.9f, 0, 10});
  auto* onTouching = touching->GetObject().AddComponent<SeenCounter>();
  auto* off = touching->GetObject().AddComponent<SeenCounter>();
  off->SetEnabled(false);
  auto* onOutside = outside->GetObject().AddComponent<SeenCounter>();
  world_->Step();
  EXPECT_EQ(onTouching->seen, 1);
  EXPECT_EQ(off->seen, 0);
  EXPECT_EQ(onOutside->seen, 0);
}

TEST_F(VisibilityTest, SwitchedOffRenderersLeaveTheRegistryAndComeBack) {
  MakeCamera();
  std::vector<MeshRenderer*> blocks;
  for (int i = 0; i < 5; ++i) blocks.push_back(MakeBlock({float(i) - 2.0f, 0, 8}));
  blocks[1]->SetEnabled(false);
  blocks[3]->GetObject().SetActive(false);
  world_->Destroy(&blocks[4]->GetObject());
  world_->Step();
  world_->Step();
  EXPECT_EQ(system_.LastFrame().renderers, 2);
  blocks[1]->SetEnabled(true);
  blocks[3]->GetObject().SetActive(true);
  world_->Step();
  EXPECT_EQ(system_.LastFrame().renderers, 4);
  EXPECT_EQ(system_.LastFrame().visible, 4);
}

}  // namespace
}  // namespace engine
