// The border arrow: hidden while its target is in view, on the border rectangle pointing the way
// when it is not, mirrored when the target is behind the camera, following a target object, and
// out of the HUD's rectangles.
#include "game/flow/ScreenIndicator.h"

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/ui/UiFixture.h"
#include "game/economy/HudZone.h"

namespace {

using Orvane::ScreenIndicator;

// A 540 x 960 screen, a camera at the origin looking along +z, and the indicator under a frame
// that fills the canvas: its border rectangle is 0.9 of the screen around the middle (270, 480).
struct IndicatorWorld : engine::UiWorld {
  engine::Object* arrow = nullptr;
  engine::RectTransform* rect = nullptr;
  ScreenIndicator* indicator = nullptr;

  IndicatorWorld() {
    engine::Object* cam = world.CreateObject("Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<engine::Camera>();
    engine::Object* canvas = MakeCanvas();
    engine::RectTransform* frame = Box(canvas, "Frame", {0, 0}, {0, 0});
    frame->anchorMax = {1, 1};
    rect = Box(&frame->GetObject(), "ScreenIndicator", {0, 0}, {60, 60});
    rect->anchorMin = rect->anchorMax = rect->pivot = {0.5f, 0.5f};
    arrow = world.CreateObject("Arrow", &rect->GetObject());
    rect->GetObject().SetActive(false);
    indicator = rect->GetObject().AddComponent<ScreenIndicator>();
    rect->GetObject().SetActive(true);
    world.Step();
  }
  glm::vec2 At() const {
    const engine::Rect2D r = rect->ScreenBounds();
    return (r.min + r.max) * 0.5f;
  }
  float Angle() const { return rect->GetTransform().LocalEulerAngles().z; }
};

TEST(ScreenIndicator, StartsHiddenAndShowsOnlyWhileItsTargetIsOutOfView) {
  IndicatorWorld w;
  EXPECT_FALSE(w.indicator->mustShow);
  EXPECT_FALSE(w.arrow->ActiveSelf());
  ScreenIndicator::Position(glm::vec3(0, 0, 10));  // straight ahead
  w.world.Step();
  EXPECT_TRUE(w.indicator->mustShow);
  EXPECT_FALSE(w.arrow->ActiveSelf());
  ScreenIndicator::SetActive(false);
  EXPECT_FALSE(w.indicator->mustShow);
}

TEST(ScreenIndicator, AnOutOfViewTargetPutsTheArrowOnTheBorderWithItsUpTowardsTheMiddle) {
  struct Case {
    glm::vec3 target;
    glm::vec2 at;  // screen pixels
    float angle;   // degrees
  };
  const Case cases[] = {
      {{100, 0, 10}, {270 + 243, 480}, 90.0f},    // far right: up points left
      {{-100, 0, 10}, {270 - 243, 480}, -90.0f},  // far left
      {{0, 100, 10}, {270, 480 - 432}, 180.0f},   // far above: up points down
      {{5, 0, -10}, {270 + 243, 480}, 90.0f},     // behind and to the right: mirrored back to the right
  };
  for (const Case& c : cases) {
    IndicatorWorld w;
    ScreenIndicator::Position(c.target);
    w.world.Step();
    w.world.Step();
    EXPECT_TRUE(w.arrow->ActiveSelf()) << c.target.x << " " << c.target.y << " " << c.target.z;
    EXPECT_NEAR(w.At().x, c.at.x, 0.5f) << c.target.x << " " << c.target.y << " " << c.target.z;
    EXPECT_NEAR(w.At().y, c.at.y, 0.5f) << c.target.x << " " << c.target.y << " " << c.target.z;
    EXPECT_NEAR(std::remainder(w.Angle() - c.angle, 360.0f), 0.0f, 0.5f);
  }
}

TEST(ScreenIndicator, FollowsATargetObjectUntilGivenAFixedPosition) {
  IndicatorWorld w;
  engine::Object* target = w.world.CreateObject("Target");
  target->GetTransform().SetPosition({100, 0, 10});
  ScreenIndicator::Position(*target);
  w.world.Step();
  EXPECT_GT(w.At().x, 500.0f);
  target->GetTransform().SetPosition({0, 0, 10});
  w.world.Step();
  EXPECT_FALSE(w.arrow->ActiveSelf()) << "the target walked into view";
  EXPECT_EQ(w.indicator->currentPosition, glm::vec3(0, 0, 10));
  ScreenIndicator::Position(glm::vec3(-100, 0, 10));
  target->GetTransform().SetPosition({100, 0, 10});
  w.world.Step();
  w.world.Step();
  EXPECT_LT(w.At().x, 40.0f);
}

// A counter on the left edge where the arrow for a target far left would stand (27, 480): the
// arrow moves up along the border out of it (up is the shorter way; turned towards the middle from
// there its bounds grow, and it settles clear of the counter all the same), hides while the HUD leaves
// no clear place near, and returns once the counter goes.
TEST(ScreenIndicator, TheArrowKeepsOutOfTheHudsRectangles) {
  IndicatorWorld w;
  engine::RectTransform* counter = w.Box(w.MakeCanvas(5, "Hud"), "Counter", {0, 880}, {200, 200});
  counter->GetObject().AddComponent<Orvane::HudZone>()->margin = 0;
  ScreenIndicator::Position(glm::vec3(-100, 0, 10));
  w.world.RunFrames(2);
  EXPECT_TRUE(w.arrow->ActiveSelf());
  EXPECT_NEAR(w.At().x, 27.0f, 0.5f);
  EXPECT_NEAR(w.rect->ScreenBounds().max.y, 439.0f, 0.5f) << "above the counter's top (440), a pixel clear";

  counter->sizeDelta = {1080, 1920};
  counter->anchoredPosition = {0, 0};
  w.world.RunFrames(2);
  EXPECT_FALSE(w.arrow->ActiveSelf()) << "nowhere clear";

  counter->GetObject().SetActive(false);
  w.world.RunFrames(2);
  EXPECT_TRUE(w.arrow->ActiveSelf());
  EXPECT_NEAR(w.At().y, 480.0f, 0.5f);
}

}  // namespace
