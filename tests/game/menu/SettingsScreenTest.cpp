// The settings page in the small game scene: the sound and music switches save themselves and
// come back after a restart; "Reset progress" asks first, No keeps everything, Yes starts the
// game over from a save like a first start's, settings kept.
#include "game/menu/SettingsScreen.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/CurrencyManager.h"
#include "game/menu/GameSettings.h"
#include "game/menu/SettingToggle.h"
#include "game/utils/TestLogCapture.h"
#include "tests/game/menu/MenuWorld.h"

namespace {

using Orvane::CurrencyManager;
using Orvane::GameSettings;

struct SettingsScreenTest : ::testing::Test {
  // Other checkouts run this test at the same time: the file is this process's own.
  std::string path = ::testing::TempDir() + "SettingsScreenTest-" + std::to_string(::getpid()) + ".db";
  void SetUp() override { std::remove(path.c_str()); }
  void TearDown() override { std::remove(path.c_str()); }

  static bool OpenSettings(menu_test::MenuWorld& w) {
    w.Key(engine::KeyCode::Escape);
    return w.Tap("PauseMenu/Menu/Panel/SettingsButton") && w.Visible("PauseMenu/Settings/Panel");
  }
  static std::string State(menu_test::MenuWorld& w, const std::string& row) {
    return w.Find("PauseMenu/Settings/Panel/" + row + "/State")->GetComponent<engine::Text>()->GetText();
  }
};

TEST_F(SettingsScreenTest, TogglesSaveAtOnceAndSurviveARestart) {
  int changes = 0;
  engine::ScopedConnection c = GameSettings::OnSettingsChanged.Add([&] { ++changes; });
  {
    menu_test::MenuWorld w(path);
    ASSERT_TRUE(w.Open());
    ASSERT_TRUE(OpenSettings(w));
    EXPECT_TRUE(GameSettings::SoundOn());
    EXPECT_TRUE(GameSettings::MusicOn());
    EXPECT_EQ(State(w, "SoundToggle"), "ON");
    ASSERT_TRUE(w.Tap("PauseMenu/Settings/Panel/SoundToggle"));
    EXPECT_EQ(engine::Store().GetInt("SoundOn", -1), 0);
    EXPECT_FALSE(engine::Store().HasKey("MusicOn")) << "untouched";
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(State(w, "SoundToggle"), "OFF");
    auto* toggle = w.Find("PauseMenu/Settings/Panel/SoundToggle")->GetComponent<Orvane::SettingToggle>();
    EXPECT_EQ(toggle->track->color, toggle->offColor);
    EXPECT_LT(toggle->knob->anchoredPosition.x, 0.0f) << "knob on the off side";
    ASSERT_TRUE(w.Tap("PauseMenu/Settings/Panel/MusicToggle"));
    ASSERT_TRUE(w.Tap("PauseMenu/Settings/Panel/MusicToggle"));
    ASSERT_TRUE(w.Tap("PauseMenu/Settings/Panel/MusicToggle"));
    EXPECT_EQ(engine::Store().GetInt("MusicOn", -1), 0);
    EXPECT_EQ(changes, 4);
  }  // quit: the store is flushed to the file
  menu_test::MenuWorld again(path);
  ASSERT_TRUE(again.Open());
  EXPECT_FALSE(GameSettings::SoundOn());
  EXPECT_FALSE(GameSettings::MusicOn());
  ASSERT_TRUE(OpenSettings(again));
  EXPECT_EQ(State(again, "SoundToggle"), "OFF");
  EXPECT_EQ(State(again, "MusicToggle"), "OFF");
  ASSERT_TRUE(again.Tap("PauseMenu/Settings/Panel/SoundToggle"));
  EXPECT_EQ(engine::Store().GetInt("SoundOn", -1), 1);
  EXPECT_EQ(State(again, "SoundToggle"), "ON");
}

// A tap on Reset only asks; No puts the question away and leaves the save and the game as they were.
TEST_F(SettingsScreenTest, ResetAsksFirstAndNoKeepsEverything) {
  menu_test::MenuWorld w(path);
  ASSERT_TRUE(w.Open());
  CurrencyManager::AddCurrency(120, "Iron");
  ASSERT_TRUE(OpenSettings(w));
  ASSERT_TRUE(w.Tap("PauseMenu/Settings/Panel/SoundToggle"));
  const std::vector<std::string> keys = engine::Store().Keys();
  engine::Object* player = w.Find("Player");

  ASSERT_TRUE(w.Tap("PauseMenu/Settings/Panel/ResetButton"));
  EXPECT_TRUE(w.Visible("PauseMenu/Confirm/Panel"));
  EXPECT_TRUE(w.Visible("PauseMenu/Settings/Panel")) << "the question stands over the page";
  EXPECT_EQ(CurrencyManager::GetCurrencyValue("Iron"), 120);
  ASSERT_TRUE(w.Tap("PauseMenu/Confirm/Panel/NoButton"));
  w.Frames(3);
  EXPECT_FALSE(w.Visible("PauseMenu/Confirm/Panel"));
  EXPECT_TRUE(w.Visible("PauseMenu/Settings/Panel"));
  EXPECT_EQ(w.Find("Player"), player) << "the scene was not loaded again";
  EXPECT_EQ(CurrencyManager::GetCurrencyValue("Iron"), 120);
  EXPECT_EQ(engine::Store().GetString("Currency-Iron"), "120");
  EXPECT_EQ(engine::Store().Keys(), keys);
  EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "still paused under the menu";
}

// Yes loads the scene again over a wiped save: it then holds exactly what a first start writes,
// with the switches the player set; the game runs, the menu closed.
TEST_F(SettingsScreenTest, YesClearsProgressAndStartsTheSceneAgain) {
  std::vector<std::string> firstStart;
  {
    menu_test::MenuWorld fresh;  // in memory: what a first start leaves
    ASSERT_TRUE(fresh.Open());
    fresh.Frames(20);
    firstStart = engine::Store().Keys();
  }
  menu_test::MenuWorld w(path);
  ASSERT_TRUE(w.Open());
  w.Frames(20);
  CurrencyManager::AddCurrency(120, "Iron");
  CurrencyManager::AddCurrency(35);
  engine::Store().SetInt("UpgradeLevel:Power", 3);
  ASSERT_TRUE(OpenSettings(w));
  ASSERT_TRUE(w.Tap("PauseMenu/Settings/Panel/MusicToggle"));
  engine::Object* player = w.Find("Player");

  test::LogCapture log;
  ASSERT_TRUE(w.Tap("PauseMenu/Settings/Panel/ResetButton"));
  ASSERT_TRUE(w.Tap("PauseMenu/Confirm/Panel/YesButton"));
  w.Frames(19);
  EXPECT_NE(w.Find("Player"), player) << "the scene was loaded again";
  EXPECT_TRUE(log.Contains("Progress cleared"));
  EXPECT_FALSE(log.Contains("Game save reset because of new save version")) << "the save version was kept";
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
  EXPECT_EQ(CurrencyManager::GetCurrencyValue("Iron"), 0);
  EXPECT_EQ(CurrencyManager::Currency(), 0);
  EXPECT_FALSE(engine::Store().HasKey("UpgradeLevel:Power"));
  EXPECT_EQ(engine::Store().GetInt("MusicOn", -1), 0) << "the player's switch is kept";
  EXPECT_FALSE(GameSettings::MusicOn());
  EXPECT_EQ(engine::Store().GetInt("SaveVersion"), 1);
  std::vector<std::string> expected = firstStart;
  expected.push_back("MusicOn");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(engine::Store().Keys(), expected);
  ASSERT_NE(w.Menu(), nullptr);
  EXPECT_FALSE(w.Menu()->IsOpen());
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

}  // namespace
