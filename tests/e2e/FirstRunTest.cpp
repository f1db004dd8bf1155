// A first run as a new player has it: the program from its splash (no --scene), a fresh save, the
// game clock at its default speed (time scale 1, as ./run plays), the bot playing through the
// joystick. By the first station it has been led through the tutorial's steps up to the station,
// has shopped at the upgrade wagon (walking up to it unlocks it; the screen's key is for
// development), and the analytics file holds the milestones in order. Seed 1 gets off after the
// tutorial's first ride with the train standing between it and the quarry, so it has to walk round
// the train's end to mine again; its first upgrade comes at about 195 game seconds, and the run
// stops at 360.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "Process.h"
#include "SaveFile.h"

namespace {

// The events of the JSON lines file, without the play-time reports (their count follows the run's
// length, not its order).
std::vector<std::string> Milestones(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> names;
  const std::regex name("\"name\":\"([^\"]*)\"");
  for (std::string line; std::getline(in, line);)
    if (std::smatch m; std::regex_search(line, m, name) && m[1].str().rfind("Playtime", 0) != 0) names.push_back(m[1]);
  return names;
}

TEST(FirstRunTest, FromTheSplashTheBotIsLedToTheStationAndBuysItsFirstUpgradeAtTheWagon) {
  e2e::TempDir dir("orvane_e2e_first_run");
  const std::string save = dir / "save.db";
  const e2e::Result run = e2e::Run("--headless --autoplay --seed 1 --seconds 360 --log-level info --save " + save);
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("[AutoplayBot] Shopping at the upgrade wagon"), std::string::npos) << run.output;

  const e2e::SavedKeys store(save);
  const int levels = store.Int("UpgradeLevel:Power", 0) + store.Int("UpgradeLevel:MoveSpeed", 0) +
                     store.Int("UpgradeLevel:Capacity", 0);
  EXPECT_GE(levels, 1) << "no upgrade bought at the first station";
  EXPECT_GE(store.Int("TutorialStep", 0), 5) << "the tutorial did not lead past the station";

  const std::vector<std::string> names = Milestones(dir / "save.analytics.jsonl");
  const std::vector<std::string> start{"FirstTimeGameLaunched",    "Initializing SplashScreen",
                                       "Corvath_Initialized",      "LoadingFirstGameScene",
                                       "Initializing GameManager", "ReachedNewZone : Zone01",
                                       "FirstTimeInput",           "FirstIronCollected",
                                       "FirstRailSegmentBuilt",    "ReachedStation : 1"};
  ASSERT_GT(names.size(), start.size()) << run.output;
  EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + static_cast<long>(start.size())), start);
  EXPECT_EQ(names[start.size()].rfind("Upgraded", 0), 0u) << names[start.size()];
}

}  // namespace
