#include "engine/render/VirtualCamera.h"

#include <gtest/gtest.h>

#include "SceneFixture.h"

namespace engine {
namespace {

// Frames of 1/8 s, so a 0.5 s blend is four frames and its midpoint falls on a frame.
class VirtualCameraTest : public SceneFixture {
 protected:
  // The real camera is made first and stays at the origin until a virtual camera takes over.
  VirtualCameraTest() : SceneFixture(0.125f) { camera_ = MakeCamera(); }

  VirtualCamera* MakeView(const glm::vec3& position, int priority, float blendTime = 0.5f) {
    auto* v = Make("View", position)->AddComponent<VirtualCamera>();
    v->priority = priority;
    v->blendTime = blendTime;
    return v;
  }
  glm::vec3 CameraAt() const { return camera_->GetTransform().Position(); }

  Camera* camera_ = nullptr;
};

TEST_F(VirtualCameraTest, HighestPriorityWinsThenTheMostRecentlySwitchedOn) {
  // A blend time of zero makes each switch a cut, so the position after one step directly names
  // the winner.
  VirtualCamera* low = MakeView({1, 0, 0}, 5, 0.0f);
  VirtualCamera* high = MakeView({2, 0, 0}, 20, 0.0f);
  VirtualCamera* rival = MakeView({3, 0, 0}, 20, 0.0f);
  world_->Step();
  EXPECT_EQ(CameraAt(), glm::vec3(3, 0, 0)) << "equal priority: the later one";

  high->SetEnabled(false);
  high->SetEnabled(true);  // switching on again makes it the most recent
  world_->Step();
  EXPECT_EQ(CameraAt(), glm::vec3(2, 0, 0));

  high->GetObject().SetActive(false);
  rival->SetEnabled(false);
  world_->Step();
  EXPECT_EQ(CameraAt(), glm::vec3(1, 0, 0)) << "only the low one is left";

  low->priority = 0;  // priorities are read every frame; a lone camera still drives
  world_->Step();
  EXPECT_EQ(system_.Brain().Active(), low);
  world_->Destroy(&low->GetObject());
  world_->Step();
  // The step before this lets the system drop the destroyed camera. The position written now must
  // then survive another step.
  camera_->GetTransform().SetPosition({9, 9, 9});
  world_->Step();
  EXPECT_EQ(CameraAt(), glm::vec3(9, 9, 9)) << "with no virtual camera on, code drives the camera";
}

TEST_F(VirtualCameraTest, ASwitchBlendsSmoothlyOverTheNewCamerasBlendTime) {
  MakeView({0, 0, 0}, 10);
  world_->Step();
  EXPECT_EQ(CameraAt(), glm::vec3(0)) << "the first camera cuts: there is nothing to blend from";
  VirtualCamera* next = MakeView({8, 0, 0}, 10);
  next->fieldOfView = 40.0f;
  // The curve is t * t * (3 - 2t): at 1/4 it is 0.0625 * 2.5 = 0.15625, which puts x at 1.25. The
  // switch frame itself counts as t = 0, and the repeated 8 shows that the camera rests after
  // arriving.
  const float expected[] = {0.0f, 8 * 0.15625f, 4.0f, 8 * 0.84375f, 8.0f, 8.0f};  // smoothstep at t = 0, 1/4 ...
  for (float x : expected) {
    world_->Step();
    EXPECT_NEAR(CameraAt().x, x, 1e-4f) << "frame " << world_->Clock().frameCount;
  }
  EXPECT_FLOAT_EQ(camera_->fieldOfView, 40.0f);
  EXPECT_FALSE(system_.Brain().Blending());
}

TEST_F(VirtualCameraTest, SwitchingBackMidBlendStartsFromWhereTheCameraIs) {
  VirtualCamera* home = MakeView({0, 0, 0}, 10);
  world_->Step();
  VirtualCamera* away = MakeView({8, 0, 0}, 10);
  world_->Step();
  world_->Step();
  world_->Step();  // halfway: x = 4
  away->SetEnabled(false);
  world_->Step();  // the switch frame stays put
  EXPECT_NEAR(CameraAt().x, 4.0f, 1e-4f);
  // Two frames of 1/8 s are half of home's own 0.5 s blend. The curve is 0.5 there, so x goes from
  // 4 to 2; starting from the away camera's 8 would give 4.
  world_->Step();
  world_->Step();
  EXPECT_NEAR(CameraAt().x, 2.0f, 1e-4f) << "half of the way back from 4";
  EXPECT_EQ(system_.Brain().Active(), home);
}

// A blend cut short because every virtual camera went off does not pick up again later from its
// old start: the next blend starts from where the camera is then.
TEST_F(VirtualCameraTest, ABlendCutShortByAllCamerasGoingOffResumesFromWhereTheCameraIs) {
  VirtualCamera* home = MakeView({0, 0, 0}, 10);
  world_->Step();
  VirtualCamera* away = MakeView({8, 0, 0}, 10);
  world_->RunFrames(3);  // halfway: x = 4
  home->SetEnabled(false);
  away->SetEnabled(false);
  world_->Step();
  EXPECT_NEAR(CameraAt().x, 4.0f, 1e-4f) << "the camera stays where the blend left it";
  camera_->GetTransform().SetPosition({4, 0, 20});  // code drives it meanwhile
  world_->Step();
  away->SetEnabled(true);
  world_->Step();  // the switch frame stays put
  EXPECT_NEAR(glm::distance(CameraAt(), glm::vec3(4, 0, 20)), 0.0f, 1e-4f);
  world_->RunFrames(2);
  EXPECT_NEAR(glm::distance(CameraAt(), glm::vec3(6, 0, 10)), 0.0f, 1e-4f) << "half of the way from (4, 0, 20)";
  world_->RunFrames(2);
  EXPECT_NEAR(glm::distance(CameraAt(), glm::vec3(8, 0, 0)), 0.0f, 1e-4f);
  EXPECT_FALSE(system_.Brain().Blending());
}

TEST_F(VirtualCameraTest, FollowAndLookAtTargetsWithOffsets) {
  Object* player = Make("Player", {5, 0, 5});
  VirtualCamera* view = MakeView({0, 0, 0}, 10);
  view->follow = player;
  view->followOffset = {0, 10, -6};
  view->lookAt = player;
  view->lookAtOffset = {0, 1, 0};
  world_->Step();
  // Target plus offset: {5, 0, 5} + {0, 10, -6}.
  EXPECT_EQ(CameraAt(), glm::vec3(5, 10, -1));
  const glm::vec3 toTarget = glm::normalize(glm::vec3(5, 1, 5) - glm::vec3(5, 10, -1));
  EXPECT_NEAR(glm::dot(camera_->GetTransform().Forward(), toTarget), 1.0f, 1e-5f);
  EXPECT_NEAR(camera_->GetTransform().Right().y, 0.0f, 1e-5f) << "no roll";

  player->GetTransform().SetPosition({-3, 0, 2});
  world_->Step();
  EXPECT_EQ(CameraAt(), glm::vec3(-3, 10, -4)) << "follows at once, no blend within one camera";
  world_->Destroy(player);
  world_->Step();
  world_->Step();
  EXPECT_EQ(CameraAt(), glm::vec3(-3, 10, -4)) << "a destroyed target leaves the view where it was";

  // With the offset the aim point is {-3, 1, -4}, exactly below the view at {-3, 10, -4}. The
  // direction is then parallel to the up axis, where a plain cross product has zero length and
  // cannot be normalised.
  view->lookAt = Make("Below", {-3, 0, -4});  // straight down: must not turn into NaN
  world_->Step();
  EXPECT_NEAR(glm::dot(camera_->GetTransform().Forward(), glm::vec3(0, -1, 0)), 1.0f, 1e-5f);
}

}  // namespace
}  // namespace engine
