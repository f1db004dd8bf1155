// The pause menu in the program itself, headless in the game scene: Quit ends the run at once
// with the save flushed (the switch just set is in the file); the autoplay bot plays on with the
// menu closed.
#include <gtest/gtest.h>

#include <string>

#include "Process.h"
#include "engine/store/KeyValueStore.h"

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
  const e2e::Result r = e2e::Run("--headless --scene Game --frames 100000 --seed 1 --content " + e2e::Content() +
                                 " --save " + (dir / "save.db") + " --input " + (dir / "quit.json"));
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("[App] Quit asked by the game"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("orvane: 71 frames"), std::string::npos) << "the frame of the tap's release ends the run\n"
                                                                   << r.output;
  std::string error;
  auto store = engine::KeyValueStore::Open(dir / "save.db", error);
  ASSERT_NE(store, nullptr) << error;
  EXPECT_EQ(store->GetInt("MusicOn", -1), 0);
  EXPECT_FALSE(store->HasKey("SoundOn")) << "never touched";
}

TEST(PauseMenuRunTest, TheBotPlaysWithTheMenuClosed) {
  const e2e::Result r =
      e2e::Run("--headless --scene Game --autoplay --frames 300 --seed 4 --save :memory: --content " + e2e::Content());
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(r.output.find("[PauseMenu]"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("orvane: 300 frames"), std::string::npos) << r.output;
}

}  // namespace
