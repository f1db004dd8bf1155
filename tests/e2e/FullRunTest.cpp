// The whole game as a first run plays it: from the splash on a fresh save, the bot through every zone
// of the content to the "coming soon" sign, then the save read back: every zone's rail complete, the
// last zone the one the sign stands in, upgrades bought, the tutorial over, and the analytics file
// holding a station for every zone and the end of the content. The run is ended (SIGTERM, which
// flushes the save and the analytics as a quit does) once the bot says it rode to the end of the
// line, and at 1,600 game seconds at the latest, with room to spare past where seed 4 reaches the
// sign (the game time of docs/performance.md's bench_game_flow_full_run row, which starts in the game scene
// rather than the splash).
#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AnalyticsLines.h"
#include "Process.h"
#include "SaveFile.h"

namespace {

constexpr const char* kZones[] = {"Zone01", "Zone02", "Zone03", "Zone04"};

bool Has(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

TEST(FullRunTest, AFreshRunFromTheSplashReachesTheSignWithEveryRailBuiltAndEverythingSaved) {
  e2e::TempDir dir("orvane_e2e_full_run");
  const std::string save = dir / "save.db";
  constexpr const char* kEnd = "[AutoplayBot] Rode to the end of the line";
  bool ended = false;
  const e2e::Result run = e2e::RunArgs({"--headless", "--autoplay", "--seed", "4", "--time-scale", "4", "--seconds",
                                        "1600", "--log-level", "info", "--save", save},
                                       [&](pid_t pid, const std::string& output) {
                                         if (!ended && output.find(kEnd) != std::string::npos)
                                           ended = kill(pid, SIGTERM) == 0;
                                       });
  ASSERT_EQ(run.status, 0) << run.output.substr(run.output.size() > 4000 ? run.output.size() - 4000 : 0);
  EXPECT_NE(run.output.find(kEnd), std::string::npos);
  EXPECT_EQ(("\n" + run.output).find("\nerror"), std::string::npos) << "an error line in the log";
  // The tutorial's "All aboard!" is followed: the first ride comes while the first rail is still
  // being paid, not once all of it is.
  const std::size_t boarded = run.output.find("[AutoplayBot] Boarded the train in Zone01");
  ASSERT_NE(boarded, std::string::npos);
  EXPECT_NE(run.output.find("[AutoplayBot] Paying the rail of Zone01", boarded), std::string::npos);

  const e2e::SavedKeys store(save);
  for (const char* zone : kZones)
    EXPECT_EQ(store.Int(std::string(zone) + "-CurrentSegment", -1), 30) << zone << "'s rail is not complete";
  EXPECT_EQ(store.Text("LastZone", ""), "Zone04");
  EXPECT_EQ(store.Int("TutorialStep", 0), 8) << "the tutorial did not end";
  const int levels = store.Int("UpgradeLevel:Power", 0) + store.Int("UpgradeLevel:MoveSpeed", 0) +
                     store.Int("UpgradeLevel:Capacity", 0);
  EXPECT_GE(levels, 2);

  const std::vector<std::string> names = e2e::EventNames(dir / "save.analytics.jsonl");
  for (int station = 1; station <= 4; ++station)
    EXPECT_TRUE(Has(names, "ReachedStation : " + std::to_string(station))) << station;
  for (const char* zone : kZones) EXPECT_TRUE(Has(names, std::string("ReachedNewZone : ") + zone)) << zone;
  EXPECT_TRUE(Has(names, "ReachedComingSoonSign"));
}

}  // namespace
