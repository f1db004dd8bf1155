#include "engine/render/CameraFocus.h"

#include <gtest/gtest.h>

#include <cmath>

#include "SceneFixture.h"

namespace engine {
namespace {

// The game's walking view: 11 up and 9 behind a figure 2 units tall walking on flat ground,
// looking 3.5 ahead of it, on the headless portrait screen (540 x 960), framing into the part
// of the view under the HUD.
class CameraFocusTest : public SceneFixture {
 protected:
  static constexpr glm::vec3 kFollowOffset{0.0f, 11.0f, -9.0f};

  CameraFocusTest() {
    camera_ = MakeCamera();
    subject_ = Make("Subject");
    auto* view = Make("View")->AddComponent<VirtualCamera>();
    view->follow = subject_;
    view->followOffset = kFollowOffset;
    view->lookAt = subject_;
    view->lookAtOffset = {0.0f, 0.0f, 3.5f};
    view->fieldOfView = 50.0f;
    focus_ = view->GetObject().AddComponent<CameraFocus>();
    focus_->areaMin = {0.08f, 0.1f};
    focus_->areaMax = {0.92f, 0.62f};
    focus_->subjectHeight = 2.0f;
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) world_->Step();
  }
  glm::vec3 CameraAt() const { return camera_->GetTransform().Position(); }
  // Inside the free part of the view.
  bool InView(glm::vec3 p) const {
    const glm::vec3 v = camera_->WorldToViewportPoint(p);
    const glm::vec2 slack(1e-3f);
    return v.z > 0.0f && glm::all(glm::greaterThanEqual(glm::vec2(v), focus_->areaMin - slack)) &&
           glm::all(glm::lessThanEqual(glm::vec2(v), focus_->areaMax + slack));
  }

  // How near `p` lies to the nearest side of the free part of the view, in viewport units.
  float EdgeGap(glm::vec3 p) const {
    const glm::vec2 v(camera_->WorldToViewportPoint(p));
    const glm::vec2 gaps = glm::min(v - focus_->areaMin, focus_->areaMax - v);
    return std::min(gaps.x, gaps.y);
  }
  // Where the middle of the view meets the ground (y = 0).
  glm::vec3 CentreOnTheGround() const {
    const Ray r = camera_->ViewportPointToRay({0.5f, 0.5f});
    return r.origin - r.direction * (r.origin.y / r.direction.y);
  }

  Camera* camera_ = nullptr;
  Object* subject_ = nullptr;
  CameraFocus* focus_ = nullptr;
};

// Goals in every direction, from next to the subject to across a zone (124 units). Those the
// view can take in at three times its own distance are framed with the subject: about 20 units
// across the portrait view, 26 to 29 along it. Farther goals keep the subject in, at the edge of
// the free area, and lead the view towards them as far as that allows.
TEST_F(CameraFocusTest, TheSubjectAndANearGoalBothShowAFarGoalLeadsTheView) {
  const struct {
    glm::vec2 offset;  // goal minus subject, x and z
    bool fits;
  } goals[] = {
      {{0.0f, 6.0f}, true},    {{4.0f, -3.0f}, true},    {{-14.0f, 0.0f}, true},      {{12.0f, 12.0f}, true},
      {{0.0f, 24.0f}, true},   {{-10.0f, -20.0f}, true}, {{18.0f, 0.0f}, true},       {{0.0f, -24.0f}, true},
      {{30.0f, 0.0f}, false},  {{0.0f, 40.0f}, false},   {{-80.0f, 80.0f}, false},    {{124.0f, 0.0f}, false},
      {{0.0f, 124.0f}, false}, {{0.0f, -124.0f}, false}, {{-124.0f, -124.0f}, false},
  };
  const glm::vec3 subject(-12.0f, 0.0f, -4.0f);
  subject_->GetTransform().SetPosition(subject);
  for (const auto& g : goals) {
    SCOPED_TRACE(testing::Message() << "goal offset " << g.offset.x << ", " << g.offset.y);
    const glm::vec3 goal = subject + glm::vec3(g.offset.x, 0.0f, g.offset.y);
    focus_->SetFocus(goal);
    Frames(240);  // settled
    EXPECT_TRUE(InView(subject)) << "the subject stays in view";
    EXPECT_TRUE(InView(subject + glm::vec3(0.0f, 2.0f, 0.0f))) << "head and all";
    EXPECT_EQ(InView(goal), g.fits);
    // The view keeps its angle and backs off along it: its height tells how far.
    EXPECT_LE(CameraAt().y, 3.0f * kFollowOffset.y + 0.01f) << "within limits";
    const glm::vec3 moved = CentreOnTheGround() - (subject + glm::vec3(0.0f, 0.0f, 3.5f));
    EXPECT_GT(glm::dot(glm::vec2(moved.x, moved.z), g.offset), 0.0f) << "the view's centre led towards the goal";
    if (!g.fits) {
      const float edge = std::min(EdgeGap(subject), EdgeGap(subject + glm::vec3(0.0f, 2.0f, 0.0f)));
      EXPECT_LT(edge, 0.01f) << "the subject stands at the edge of the free area";
    }
  }
  focus_->ClearFocus();
  Frames(240);
  EXPECT_NEAR(glm::distance(CameraAt(), subject + kFollowOffset), 0.0f, 1e-3f) << "without a goal, the own pose";
}

// The subject walks a circle at 4 units/s while the goal jumps between far places, goes and comes
// back: the camera moves smoothly, never more in a frame than the subject's step plus the
// framing's capped move of its look point and of its distance.
TEST_F(CameraFocusTest, GoalChangesNeverMakeTheViewJump) {
  const float frame = 1.0f / 60.0f;
  const glm::vec3 goals[] = {{30.0f, 0.0f, 20.0f}, {-50.0f, 0.0f, -40.0f}, {5.0f, 0.0f, 5.0f}, {100.0f, 0.0f, 0.0f}};
  const float bound = (4.0f + 2.0f * focus_->maxSpeed) * frame + 1e-3f;
  subject_->GetTransform().SetPosition({8.0f, 0.0f, 0.0f});
  Frames(2);
  glm::vec3 last = CameraAt();
  float largest = 0.0f;
  for (int i = 0; i < 60 * 10; ++i) {
    const float angle = 4.0f * frame * static_cast<float>(i) / 8.0f;  // a circle of radius 8
    subject_->GetTransform().SetPosition({8.0f * std::cos(angle), 0.0f, 8.0f * std::sin(angle)});
    if (i % 60 == 0) {
      const int which = (i / 60) % 5;
      if (which == 4)
        focus_->ClearFocus();
      else
        focus_->SetFocus(goals[which]);
    }
    world_->Step();
    largest = std::max(largest, glm::distance(CameraAt(), last));
    last = CameraAt();
  }
  EXPECT_LE(largest, bound);
  EXPECT_GT(largest, 4.0f * frame) << "the framing did move the view";
}

// A view switched on while a goal is set frames it from its first frame: the brain's blend is
// what eases the switch, so the framing does not ease in again behind it.
TEST_F(CameraFocusTest, AViewSwitchedOnFramesTheGoalAtOnce) {
  focus_->SetFocus({40.0f, 0.0f, 0.0f});
  Frames(2);
  const glm::vec3 framed = CameraAt();
  EXPECT_GT(glm::distance(framed, kFollowOffset), 1.0f) << "framed at once, the first frame ever";
  focus_->GetObject().SetActive(false);
  Frames(30);
  focus_->SetFocus({-40.0f, 0.0f, 0.0f});
  VirtualCamera* view = focus_->GetObject().GetComponent<VirtualCamera>();
  view->blendTime = 0.0f;
  focus_->GetObject().SetActive(true);
  Frames(1);
  const glm::vec3 switched = CameraAt();
  Frames(120);
  EXPECT_NEAR(glm::distance(switched, CameraAt()), 0.0f, 1e-3f) << "nothing left to ease";
}

}  // namespace
}  // namespace engine
