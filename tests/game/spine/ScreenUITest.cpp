/*
 * Checks how ScreenUI switches the direct children of its object on and off, at once or after
 * delayShow and delayHide. Each test sets the delays, calls Show or Hide, then steps the world's
 * clock and looks at the children's own active flags. Pending calls run independently, so the
 * order in which they finish decides the result.
 */
#include <gtest/gtest.h>

#include "engine/app/EngineWorld.h"
#include "engine/core/World.h"
#include "game/spine/ScreenUI.h"

namespace {

struct ScreenUITest : ::testing::Test {
  engine::EngineWorld world;
  Orvane::ScreenUI* screen = nullptr;
  engine::Object* panel = nullptr;
  engine::Object* button = nullptr;
  engine::Object* grandchild = nullptr;

  void SetUp() override {
    world.Scenes().CreateScene("Game");
    engine::Object* root = world.CreateObject("WinScreen");
    screen = root->AddComponent<Orvane::ScreenUI>();
    panel = world.CreateObject("Panel", root);
    button = world.CreateObject("Button", root);
    grandchild = world.CreateObject("Label", button);
    // Starts switched off, so a Show that reached below the direct children would be noticed.
    grandchild->SetActive(false);
  }
  bool Shown() const { return panel->ActiveSelf() && button->ActiveSelf(); }
  bool Hidden() const { return !panel->ActiveSelf() && !button->ActiveSelf(); }
  void RunFor(double seconds) {
    // The small tolerance keeps rounding in the summed step times from causing one extra step.
    const double end = world.Clock().time + seconds;
    while (world.Clock().time < end - 1e-9) world.Step();
  }
};

TEST_F(ScreenUITest, WithoutDelaysShowAndHideSwitchTheDirectChildrenAtOnce) {
  screen->Hide();
  EXPECT_TRUE(Hidden());
  EXPECT_TRUE(screen->GetObject().ActiveSelf());  // the screen's own object is not touched
  screen->Show();
  EXPECT_TRUE(Shown());
  EXPECT_FALSE(grandchild->ActiveSelf());  // only direct children
}

TEST_F(ScreenUITest, ADelayedHideWaitsItsDelayOfGameTime) {
  screen->delayHide = 0.5f;
  screen->Hide();
  // 0.45 s is short of the 0.5 s delay; the next 0.1 s brings the total to 0.55 s and passes it.
  RunFor(0.45);
  EXPECT_TRUE(Shown());
  RunFor(0.1);
  EXPECT_TRUE(Hidden());
}

TEST_F(ScreenUITest, ShowAndHideDoNotCancelEachOtherTheLastToFinishDecides) {
  screen->SetChildrenActive(false);
  screen->delayShow = 1.0f;
  screen->delayHide = 1.0f;
  screen->Show();
  screen->Hide();
  RunFor(1.05);
  EXPECT_TRUE(Hidden());  // both ended in the same frame; the hide was scheduled last

  // delayShow is still 1 s, so the hide ends at 0.5 s and the show at 1 s.
  screen->delayHide = 0.5f;
  screen->Show();
  screen->Hide();
  RunFor(1.05);
  EXPECT_TRUE(Shown());  // the hide finished first, the show last
}

TEST_F(ScreenUITest, ADelayedShowStopsWhenTheScreenIsSwitchedOff) {
  screen->SetChildrenActive(false);
  screen->delayShow = 0.2f;
  screen->Show();
  screen->GetObject().SetActive(false);
  RunFor(0.5);
  // Switching the screen back on must not revive the show that was pending.
  screen->GetObject().SetActive(true);
  EXPECT_TRUE(Hidden());
}

}  // namespace
