#include <gtest/gtest.h>

#include <glm/gtc/constants.hpp>

#include <algorithm>

#include "SceneFixture.h"

namespace engine {
namespace {

// Counts its callbacks. Two on one object show that the call goes to each behaviour and not just
// to the first one found.
class SeenCounter : public Behaviour {
  ORVANE_COMPONENT(SeenCounter)
 public:
  void OnBecameVisible() override { ++seen; }
  int seen = 0;
};

class VisibilityTest : public SceneFixture {};

TEST_F(VisibilityTest, OnBecameVisibleReachesEveryBehaviourEachTimeTheRendererComesBackIntoView) {
  MakeCamera();                                 // looking down +z
  MeshRenderer* block = MakeBlock({0, 0, -5});  // behind the camera
  auto* first = block->GetObject().AddComponent<SeenCounter>();
  auto* second = block->GetObject().AddComponent<SeenCounter>();
  world_->Step();
  EXPECT_EQ(first->seen, 0);
  EXPECT_TRUE(system_.LastFrame().culled);
  EXPECT_EQ(system_.LastFrame().renderers, 1);
  EXPECT_EQ(system_.LastFrame().visible, 0);

  block->GetTransform().SetPosition({0, 0, 5});
  world_->Step();
  EXPECT_EQ(first->seen, 1);
  EXPECT_EQ(second->seen, 1);
  EXPECT_EQ(system_.LastFrame().visible, 1);

  world_->Step();
  EXPECT_EQ(first->seen, 1) << "staying in view raises nothing";
  block->GetTransform().SetPosition({0, 0, -5});
  world_->Step();
  block->GetTransform().SetPosition({0, 0, 5});
  world_->Step();
  EXPECT_EQ(first->seen, 2) << "out of view and back";
  EXPECT_EQ(second->seen, 2);
}

// Each way a renderer in view can stop being seen for a frame and come back raises the hook once
// more: the object switched off and on (a pooled copy), the renderer switched off and on, the
// camera turned away and back.
TEST_F(VisibilityTest, ComingBackAfterBeingSwitchedOffOrLookedAwayFromRaisesAgain) {
  struct Case {
    const char* name;
    void (*away)(MeshRenderer&, Camera&);
    void (*back)(MeshRenderer&, Camera&);
  };
  const Case cases[] = {
      {"object off and on", [](MeshRenderer& r, Camera&) { r.GetObject().SetActive(false); },
       [](MeshRenderer& r, Camera&) { r.GetObject().SetActive(true); }},
      {"renderer off and on", [](MeshRenderer& r, Camera&) { r.SetEnabled(false); },
       [](MeshRenderer& r, Camera&) { r.SetEnabled(true); }},
      {"camera away and back",
       [](MeshRenderer&, Camera& c) {
         c.GetTransform().SetRotation(glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0)));
       },
       [](MeshRenderer&, Camera& c) { c.GetTransform().SetRotation(glm::quat(1, 0, 0, 0)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    world_ = std::make_unique<EngineWorld>(WorldOptions{.seed = 7});
    RenderSystem& system = world_->GetSubsystem<RenderSystem>();
    Camera* camera = MakeCamera();
    MeshRenderer* block = MakeBlock({0, 0, 5});
    auto* counter = block->GetObject().AddComponent<SeenCounter>();
    world_->Step();
    world_->Step();
    ASSERT_EQ(counter->seen, 1);
    c.away(*block, *camera);
    world_->Step();
    world_->Step();
    EXPECT_EQ(counter->seen, 1);
    c.back(*block, *camera);
    world_->Step();
    EXPECT_EQ(counter->seen, 2);
    EXPECT_EQ(system.LastFrame().visible, 1);
    world_->Step();
    EXPECT_EQ(counter->seen, 2);
  }
}

TEST_F(VisibilityTest, TheFrustumEdgeCountsAndDisabledBehavioursAreNotCalled) {
  MakeCamera();
  // Half a block beyond the right edge of the view at depth 10 (half-width = 10 tan(30) * 9/16).
  const float edge = 10.0f * std::tan(glm::radians(30.0f)) * 540.0f / 960.0f;
  // The edge is at about 3.25. A block half-width of 0.5 puts this one's near side at about 3.20,
  // just inside, and the next one's at about 3.65, outside.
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
  for (int i = 0; i < 5; ++i) {
    blocks.push_back(MakeBlock({float(i) - 2.0f, 0, 8}));
    blocks.back()->GetObject().AddComponent<SeenCounter>();  // headless, only listened renderers are tested
  }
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

// Headless nothing is drawn, so a frame tests only the renderers whose objects listen: a field of
// blocks beside one listening wagon costs one test, not one per block.
TEST_F(VisibilityTest, HeadlessFramesTestOnlyTheRenderersWhoseObjectsListen) {
  MakeCamera();
  for (int i = 0; i < 20; ++i) MakeBlock({float(i % 5) - 2.0f, 0, 8.0f + float(i / 5)});
  auto* seen = MakeBlock({0, 0, 6})->GetObject().AddComponent<SeenCounter>();
  world_->Step();
  EXPECT_TRUE(system_.LastFrame().culled);
  EXPECT_EQ(system_.LastFrame().renderers, 1);
  EXPECT_EQ(system_.LastFrame().visible, 1);
  EXPECT_EQ(seen->seen, 1);
}

// What a camera sees, asked for at any time: the renderers whose boxes cross its view, moved ones
// where they are now (a cull's box made before the move does not count), headless with no listener
// too, and nothing switched off, behind the camera or off to the side.
TEST_F(VisibilityTest, RenderersInViewAreThoseACameraWouldDrawWhereTheyAreNow) {
  Camera* camera = MakeCamera();
  MeshRenderer* ahead = MakeBlock({0, 0, 6});
  MakeBlock({0, 0, -6});  // behind
  MakeBlock({40, 0, 6});  // aside
  MeshRenderer* off = MakeBlock({1, 0, 6});
  MeshRenderer* moved = MakeBlock({0, 0, -8});
  ahead->GetObject().AddComponent<SeenCounter>();  // a listener, so headless frames cull some boxes
  moved->GetObject().AddComponent<SeenCounter>();
  off->SetEnabled(false);
  world_->Step();
  moved->GetTransform().SetPosition({-1, 0, 8});
  std::vector<RendererInView> seen;
  system_.RenderersInView(*camera, seen);
  std::vector<MeshRenderer*> renderers;
  for (const RendererInView& v : seen) renderers.push_back(v.renderer);
  EXPECT_EQ(renderers.size(), 2u);
  EXPECT_NE(std::find(renderers.begin(), renderers.end(), ahead), renderers.end());
  EXPECT_NE(std::find(renderers.begin(), renderers.end(), moved), renderers.end());
  for (const RendererInView& v : seen)
    EXPECT_TRUE(glm::all(glm::lessThanEqual(v.worldBounds.min, v.renderer->GetTransform().Position())) &&
                glm::all(glm::greaterThanEqual(v.worldBounds.max, v.renderer->GetTransform().Position())));
}

}  // namespace
}  // namespace engine
