// A screen label kept over a point of the world, as pay areas show their price, and out of the
// HUD's rectangles.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFixture.h"
#include "game/economy/HudZone.h"
#include "game/economy/WorldPointLabel.h"

namespace {

struct LabelWorld : engine::UiWorld {
  engine::Camera* camera = nullptr;
  engine::Object* anchor = nullptr;
  engine::RectTransform* rect = nullptr;
  engine::Text* text = nullptr;
  engine::Image* panel = nullptr;

  LabelWorld() {
    engine::Object* cam = world.CreateObject("Camera");
    cam->SetTag("MainCamera");
    camera = cam->AddComponent<engine::Camera>();
    anchor = world.CreateObject("Anchor");
    engine::Object* canvas = MakeCanvas();
    rect = Box(canvas, "Price", {0, 0}, {200, 80});
    rect->pivot = {0.5f, 0.5f};
    panel = rect->GetObject().AddComponent<engine::Image>();
    text = world.CreateObject("Text", &rect->GetObject())->AddComponent<engine::Text>();
    text->SetText("7");
    auto* label = rect->GetObject().AddComponent<Orvane::WorldPointLabel>();
    label->target = anchor;
    label->worldOffset = {0, 1, 0};
  }
  glm::vec2 Centre() const {
    const engine::Rect2D r = rect->ScreenBounds();
    return (r.min + r.max) * 0.5f;
  }
};

TEST(WorldPointLabel, SitsWhereTheCameraSeesItsTargetAndFollowsIt) {
  LabelWorld w;
  for (const glm::vec3 p : {glm::vec3(0, 0, 10), glm::vec3(2, -1, 8), glm::vec3(-3, 2, 20)}) {
    w.anchor->GetTransform().SetPosition(p);
    w.world.Step();
    w.world.Step();
    const glm::vec3 expected = w.camera->WorldToScreenPoint(p + glm::vec3(0, 1, 0));
    EXPECT_NEAR(w.Centre().x, expected.x, 0.5f) << p.x << " " << p.y << " " << p.z;
    EXPECT_NEAR(w.Centre().y, expected.y, 0.5f);
    EXPECT_TRUE(w.text->Enabled());
  }
}

TEST(WorldPointLabel, BehindTheCameraItsTextAndPanelAreSwitchedOffUntilTheTargetIsSeenAgain) {
  LabelWorld w;
  w.anchor->GetTransform().SetPosition({0, 0, -10});
  w.world.Step();
  EXPECT_FALSE(w.text->Enabled());
  EXPECT_FALSE(w.panel->Enabled()) << "no empty box left at the canvas corner";
  w.anchor->GetTransform().SetPosition({0, 0, 10});
  w.world.Step();
  EXPECT_TRUE(w.text->Enabled());
  EXPECT_TRUE(w.panel->Enabled());
}

// A hint panel across the middle of the screen (screen pixels 440 to 540 down) over the label's
// point, which is the middle (270, 480): the label goes up out of it, the shorter way, and with
// the whole screen covered it hides.
TEST(WorldPointLabel, KeepsOutOfTheHudsRectanglesAndHidesWhereNoPlaceIsClear) {
  LabelWorld w;
  engine::RectTransform* hint = w.Box(w.MakeCanvas(5, "Hud"), "Hint", {0, 880}, {1080, 200});
  hint->GetObject().AddComponent<Orvane::HudZone>()->margin = 0;
  w.anchor->GetTransform().SetPosition({0, -1, 10});
  w.world.RunFrames(3);
  const engine::Rect2D r = w.rect->ScreenBounds();
  EXPECT_NEAR(r.max.y, 439.0f, 0.5f);
  EXPECT_NEAR(w.Centre().x, 270.0f, 0.5f);
  EXPECT_TRUE(w.text->Enabled());

  hint->sizeDelta = {1080, 1920};
  hint->anchoredPosition = {0, 0};
  w.world.RunFrames(2);
  EXPECT_FALSE(w.text->Enabled());
  EXPECT_FALSE(w.panel->Enabled());

  w.rect->GetObject().GetComponent<Orvane::WorldPointLabel>()->avoidHud = false;  // a label meant to go over
  w.world.RunFrames(2);
  EXPECT_TRUE(w.text->Enabled());
  EXPECT_NEAR(w.Centre().y, 480.0f, 0.5f);
}

}  // namespace
