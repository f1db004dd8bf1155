// The pause menu in a small game scene from content: the keys, the HUD's button and the trip to
// the background open it and pause the game; Resume, the keys again and Escape's steps back
// close it and give back the clock as it was; taps on it never wake the joystick; its button
// keeps clear of the joystick and the counters, and its texts stay legible.
#include "game/menu/PauseMenu.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/autoplay/AutoplayBot.h"
#include "game/flow/LevelManager.h"
#include "game/mining/JoystickInputManager.h"
#include "tests/game/menu/MenuWorld.h"

namespace {

using Orvane::LevelManagement::LevelManager;

engine::Rect2D Bounds(engine::Object& o) { return o.GetComponent<engine::RectTransform>()->ScreenBounds(); }

bool Overlap(const engine::Rect2D& a, const engine::Rect2D& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// Joystick pushes up for `frames` frames from the middle of its area.
void Push(menu_test::MenuWorld& w, int frames) {
  const glm::vec2 from(270.0f, 750.0f);  // canvas (540, 1500) in the 540 x 960 screen
  w.input.Queue([from](engine::InputState& s) { s.TouchBegan(3, from); });
  for (int i = 1; i <= frames; ++i) {
    const glm::vec2 at = from - glm::vec2(0.0f, 8.0f * std::min(i, 8));
    w.input.Queue([at](engine::InputState& s) { s.TouchMoved(3, at); });
    w.Frame();
  }
  w.input.Queue([from](engine::InputState& s) { s.TouchEnded(3, from); });
  w.Frame();
}

TEST(PauseMenu, EscapeAndTheBackKeyOpenAndCloseItPausingAndResumingTheGame) {
  for (engine::KeyCode key : {engine::KeyCode::Escape, engine::KeyCode::Back}) {
    menu_test::MenuWorld w;
    ASSERT_TRUE(w.Open()) << (w.errors.empty() ? "" : w.errors[0]);
    const std::string name(engine::KeyName(key));
    EXPECT_FALSE(w.Menu()->IsOpen()) << name;
    EXPECT_FALSE(w.Visible("PauseMenu/Menu/Panel")) << name;

    w.Key(key);
    EXPECT_TRUE(w.Menu()->IsOpen()) << name;
    EXPECT_TRUE(w.Visible("PauseMenu/Menu/Panel")) << name;
    EXPECT_TRUE(w.Visible("PauseMenu/Menu/Shade")) << name;
    EXPECT_FALSE(w.Visible("PauseMenu/Settings/Panel")) << name;
    EXPECT_EQ(engine::Time::timeScale(), 0.0f) << name;
    EXPECT_TRUE(LevelManager::GameIsPaused()) << name;
    const double stopped = w.world.Clock().time;
    w.Frames(30);
    EXPECT_EQ(w.world.Clock().time, stopped) << name << ": the game clock stands still";

    w.Key(key);
    EXPECT_FALSE(w.Menu()->IsOpen()) << name;
    EXPECT_FALSE(w.Visible("PauseMenu/Menu/Panel")) << name;
    EXPECT_EQ(engine::Time::timeScale(), 1.0f) << name;
    EXPECT_FALSE(LevelManager::GameIsPaused()) << name;
    w.Frames(3);
    EXPECT_GT(w.world.Clock().time, stopped) << name;
  }
}

// The pause button opens it; while it is open a thumb on the joystick's area moves nothing, and
// Resume lets the same push walk the player again.
TEST(PauseMenu, TheHudButtonOpensItAndTapsOnItNeverReachTheJoystick) {
  menu_test::MenuWorld w;
  ASSERT_TRUE(w.Open());
  w.Frames(30);  // settled on the ground
  int pointerDowns = 0;
  engine::ScopedConnection c = Orvane::JoystickInputManager::onPointerDown.Add([&] { ++pointerDowns; });
  ASSERT_TRUE(w.Tap("PauseMenu/PauseButton"));
  EXPECT_TRUE(w.Menu()->IsOpen());
  EXPECT_EQ(pointerDowns, 0) << "the button's own tap";
  const glm::vec3 before = w.PlayerPosition();
  Push(w, 30);
  EXPECT_EQ(pointerDowns, 0);
  EXPECT_NEAR(glm::distance(w.PlayerPosition(), before), 0.0f, 1e-4f);

  ASSERT_TRUE(w.Tap("PauseMenu/Menu/Panel/ResumeButton"));
  EXPECT_FALSE(w.Menu()->IsOpen());
  EXPECT_EQ(pointerDowns, 0);
  Push(w, 30);
  EXPECT_EQ(pointerDowns, 1);
  EXPECT_GT(glm::distance(w.PlayerPosition(), before), 0.5f);
}

// What was set before the menu opened comes back: a faster clock, and a won level's pause.
TEST(PauseMenu, ResumeGivesBackTheTimeScaleAndLeavesAnEndedLevelPaused) {
  menu_test::MenuWorld w;
  ASSERT_TRUE(w.Open());
  engine::Time::SetTimeScale(2.0f);
  w.Key(engine::KeyCode::Escape);
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  w.Key(engine::KeyCode::Escape);
  EXPECT_EQ(engine::Time::timeScale(), 2.0f);

  LevelManager::WinGame();
  w.Key(engine::KeyCode::Escape);
  ASSERT_TRUE(w.Menu()->IsOpen());
  ASSERT_TRUE(w.Tap("PauseMenu/Menu/Panel/ResumeButton"));
  EXPECT_TRUE(LevelManager::GameIsPaused()) << "the win paused the level, not the menu";
}

// Sent to the background, the game comes back with the menu open and the game still paused,
// until the player resumes. A bot playing is left alone.
TEST(PauseMenu, FocusLossShowsTheMenuOnReturnExceptUnderTheBot) {
  for (bool autoplay : {false, true}) {
    menu_test::MenuWorld w;
    ASSERT_TRUE(w.Open());
    if (autoplay) w.world.CreateObject("Autoplay")->AddComponent<Orvane::AutoplayBot>();
    w.Frame();
    w.world.SetApplicationPaused(true);
    w.world.SetApplicationPaused(false);
    w.Frames(5);
    EXPECT_EQ(w.Menu()->IsOpen(), !autoplay) << "autoplay " << autoplay;
    EXPECT_EQ(w.Visible("PauseMenu/Menu/Panel"), !autoplay) << "autoplay " << autoplay;
    EXPECT_EQ(engine::Time::timeScale(), autoplay ? 1.0f : 0.0f) << "autoplay " << autoplay;
  }
}

// Escape walks back one page at a time: the question is answered No, settings give the menu
// back, the menu gives the game back.
TEST(PauseMenu, EscapeStepsBackFromTheQuestionToTheGame) {
  menu_test::MenuWorld w;
  ASSERT_TRUE(w.Open());
  w.Key(engine::KeyCode::Escape);
  ASSERT_TRUE(w.Tap("PauseMenu/Menu/Panel/SettingsButton"));
  ASSERT_TRUE(w.Tap("PauseMenu/Settings/Panel/ResetButton"));
  ASSERT_TRUE(w.Visible("PauseMenu/Confirm/Panel"));
  struct Step {
    bool confirm, settings, menu, open;
  };
  for (const Step& s :
       {Step{false, true, false, true}, Step{false, false, true, true}, Step{false, false, false, false}}) {
    w.Key(engine::KeyCode::Escape);
    EXPECT_EQ(w.Visible("PauseMenu/Confirm/Panel"), s.confirm);
    EXPECT_EQ(w.Visible("PauseMenu/Settings/Panel"), s.settings);
    EXPECT_EQ(w.Visible("PauseMenu/Menu/Panel"), s.menu);
    EXPECT_EQ(w.Menu()->IsOpen(), s.open);
  }
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST(PauseMenu, QuitAsksTheProgramToEnd) {
  menu_test::MenuWorld w;
  ASSERT_TRUE(w.Open());
  w.Key(engine::KeyCode::Escape);
  EXPECT_FALSE(w.world.QuitRequested());
  ASSERT_TRUE(w.Tap("PauseMenu/Menu/Panel/QuitButton"));
  EXPECT_TRUE(w.world.QuitRequested());
}

// The button sits in a top corner clear of the joystick's area and the three counters; every
// page fits the screen; no text of the menu is smaller than 28 canvas units.
TEST(PauseMenu, LayoutKeepsClearOfTheHudAndStaysLegible) {
  menu_test::MenuWorld w;
  ASSERT_TRUE(w.Open());
  const engine::Rect2D button = Bounds(*w.Find("PauseMenu/PauseButton"));
  EXPECT_LT(button.max.y, 960.0f * 0.15f) << "near the top";
  for (const char* hud : {"Hud/JoystickArea", "Hud/CoinCounter", "Hud/IronCounter", "Hud/GoldCounter"})
    EXPECT_FALSE(Overlap(button, Bounds(*w.Find(hud)))) << hud;

  w.Key(engine::KeyCode::Escape);
  ASSERT_TRUE(w.Tap("PauseMenu/Menu/Panel/SettingsButton"));
  ASSERT_TRUE(w.Tap("PauseMenu/Settings/Panel/ResetButton"));
  for (const char* page : {"PauseMenu/Settings/Panel", "PauseMenu/Confirm/Panel"}) {
    const engine::Rect2D r = Bounds(*w.Find(page));
    EXPECT_GE(r.min.x, 0.0f) << page;
    EXPECT_GE(r.min.y, 0.0f) << page;
    EXPECT_LE(r.max.x, 540.0f) << page;
    EXPECT_LE(r.max.y, 960.0f) << page;
  }
  std::vector<engine::Text*> texts;
  w.Find("PauseMenu")->GetComponentsInChildren<engine::Text>(texts, true);
  ASSERT_FALSE(texts.empty());
  for (engine::Text* t : texts) EXPECT_GE(t->fontSize, 28.0f) << t->GetObject().Name() << ": " << t->GetText();
}

}  // namespace
