// A first run as a new player plays it: the program from its splash, a fresh save, the game clock
// at its default speed (time scale 1), the novice bot playing from what the screen shows through
// the joystick. It mines its first iron, pays its first rail segment and rides the train to the
// first station, where the tutorial moves on; the analytics lines say when in play each came, in
// that order. Seed 2 reaches the station at about 150 game seconds; the run stops at 200.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AnalyticsLines.h"
#include "Process.h"
#include "engine/store/KeyValueStore.h"

namespace {

// The play time of the first event named `name`, or -1 when there is none.
double FirstPlay(const std::vector<std::string>& names, const std::vector<double>& play, const std::string& name) {
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return play[i];
  return -1.0;
}

TEST(NoviceFirstRunTest, FromTheSplashTheNoviceMinesPaysAndRidesToTheFirstStation) {
  e2e::TempDir dir("orvane_e2e_novice_first_run");
  const std::string save = dir / "save.db";
  const e2e::Result run = e2e::Run("--headless --autoplay-mode novice --seed 2 --seconds 200 --save " + save);
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("[App] Autoplay: NoviceBot plays"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("[AutoplayBot]"), std::string::npos) << "the expert played";

  const std::string lines = dir / "save.analytics.jsonl";
  const std::vector<std::string> names = e2e::EventNames(lines);
  const std::vector<double> play = e2e::EventPlayTimes(lines);
  ASSERT_EQ(names.size(), play.size());
  const double iron = FirstPlay(names, play, "FirstIronCollected");
  const double rail = FirstPlay(names, play, "FirstRailSegmentBuilt");
  const double station = FirstPlay(names, play, "ReachedStation : 1");
  EXPECT_GT(iron, 0.0) << run.output;
  EXPECT_GT(rail, iron);
  EXPECT_GT(station, rail) << "no station reached in 200 s";

  std::string error;
  auto store = engine::KeyValueStore::Open(save, error);
  ASSERT_TRUE(store) << error;
  EXPECT_GE(store->GetInt("TutorialStep", 0), 5) << "the tutorial did not move on at the station";
  EXPECT_NEAR(store->GetFloat("InstallPlaytime", 0.0f), 200.0f, 1.0f) << "the play clock, splash included";
}

}  // namespace
