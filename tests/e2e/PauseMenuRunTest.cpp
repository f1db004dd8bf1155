// The pause menu in the program itself, headless in the game scene: Quit ends the run at once
// with the save flushed (the switch just set is in the file); Reset progress in the full game
// leaves a first start's save with the player's switch; the autoplay bot plays on with the menu
// closed.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Process.h"
#include "SaveFile.h"

namespace {

TEST(PauseMenuRunTest, QuitEndsTheRunAndTheSwitchJustSetIsSaved) {
  e2e::TempDir dir("PauseMenuRunTest");
  e2e::WriteFile(dir / "quit.json", R"([
    {"frame": 30, "key": "Escape"},
    {"frame": 40, "tap": "SettingsButton"},
    {"frame": 50, "tap": "MusicToggle"},
    {"frame": 60, "key": "Escape"},
    {"frame": 70, "tap": "QuitButton"}
  ])");
  // The frame limit is far past the script's last tap, so a count of 71 can come from Quit alone.
  const e2e::Result r = e2e::Run("--headless --scene Game --frames 100000 --seed 1 --content " + e2e::Content() +
                                 " --save " + (dir / "save.db") + " --input " + (dir / "quit.json"));
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("[App] Quit asked by the game"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("orvane: 71 frames"), std::string::npos) << "the frame of the tap's release ends the run\n"
                                                                   << r.output;
  const e2e::SavedKeys store(dir / "save.db");
  // The fallback of -1 tells a saved 0 from a missing row; with the usual fallback of 0 this would
  // pass with nothing saved.
  EXPECT_EQ(store.Int("MusicOn", -1), 0);
  EXPECT_FALSE(store.Has("SoundOn")) << "never touched";
}

TEST(PauseMenuRunTest, ResetInTheFullGameLeavesAFirstStartsSaveWithTheSwitch) {
  e2e::TempDir dir("PauseMenuRunTestReset");
  // The joystick is held for 60 frames from frame 10, so it is let go before Escape opens the menu
  // at frame 80. The sound switch is tapped before the reset, which is what lets the test see it
  // survive.
  e2e::WriteFile(dir / "reset.json", R"([
    {"frame": 10, "joystick": [0, 1], "for": 60},
    {"frame": 80, "key": "Escape"},
    {"frame": 90, "tap": "SettingsButton"},
    {"frame": 100, "tap": "SoundToggle"},
    {"frame": 110, "tap": "ResetButton"},
    {"frame": 120, "tap": "YesButton"}
  ])");
  const std::string save = dir / "save.db";
  const std::string common = "--headless --scene Game --seed 1 --content " + e2e::Content() + " --save " + save;
  const e2e::Result played = e2e::Run(common + " --frames 300 --input " + (dir / "reset.json"));
  ASSERT_EQ(played.status, 0) << played.output;
  EXPECT_NE(played.output.find("[ProgressReset] Progress cleared"), std::string::npos) << played.output;
  EXPECT_EQ(played.output.find("error"), std::string::npos) << played.output;
  std::vector<std::string> afterReset;
  {
    const e2e::SavedKeys store(save);
    EXPECT_EQ(store.Int("SoundOn", -1), 0);
    EXPECT_EQ(store.Int("SaveVersion"), 1);
    // Kept outside the block because the fresh save is read later under the same name, store.
    afterReset = store.Keys();
  }
  e2e::TempDir fresh("PauseMenuRunTestFresh");
  // 180 frames match what the reset run still plays after Yes is tapped: 300 less 120. Rows that
  // the game writes a little after its start then have the same time to appear in both saves.
  const e2e::Result first = e2e::Run("--headless --scene Game --seed 1 --frames 180 --content " + e2e::Content() +
                                     " --save " + (fresh / "save.db"));
  ASSERT_EQ(first.status, 0) << first.output;
  const e2e::SavedKeys store(fresh / "save.db");
  std::vector<std::string> expected = store.Keys();
  // The fresh run never touches the switch, so its key is added by hand. It lands at the end,
  // while Keys() is sorted and vectors compare in order, hence the sort. Only the keys are
  // compared, not their values.
  expected.push_back("SoundOn");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(afterReset, expected);
}

TEST(PauseMenuRunTest, TheBotPlaysWithTheMenuClosed) {
  const e2e::Result r =
      e2e::Run("--headless --scene Game --autoplay --frames 300 --seed 4 --save :memory: --content " + e2e::Content());
  ASSERT_EQ(r.status, 0) << r.output;
  // The menu's log tag must be absent, and the full 300 frames show that nothing ended the run
  // early.
  EXPECT_EQ(r.output.find("[PauseMenu]"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("orvane: 300 frames"), std::string::npos) << r.output;
}

}  // namespace
