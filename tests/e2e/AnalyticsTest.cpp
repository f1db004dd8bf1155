// The program's analytics end to end: a bot run leaves the milestones in the JSON lines file in
// order, each with the play time it came at, a second run adds no once-only event and goes on with
// the play time, the report counts them and says when in play each came, and "off" keeps nothing.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>

#include "AnalyticsLines.h"
#include "Process.h"
#include "engine/store/StoreTestSupport.h"

namespace {

namespace fs = std::filesystem;

// The row of `label` in the report, its counts squeezed to single spaces.
std::string Row(const std::string& report, const std::string& label) {
  const auto at = report.find("\n" + label + " ");
  if (at == std::string::npos) return "missing";
  std::string row = report.substr(at + 1, report.find('\n', at + 1) - at - 1);
  return std::regex_replace(row, std::regex(" +"), " ");
}

TEST(AnalyticsTest, ABotRunRecordsTheMilestonesInOrderAndTheReportCountsThem) {
  e2e::TempDir dir("orvane_e2e_analytics");
  const std::string save = dir / "save.db";
  const std::string run = "--headless --autoplay --seconds 65 --save " + save;
  auto first = e2e::Run(run);
  ASSERT_EQ(first.status, 0) << first.output;
  const std::string lines = dir / "save.analytics.jsonl";
  EXPECT_TRUE(fs::exists(dir / "save.analytics.db"));
  const std::vector<std::string> expected{
      "FirstTimeGameLaunched",    "Initializing SplashScreen",  "Corvath_Initialized", "LoadingFirstGameScene",
      "Initializing GameManager", "ReachedNewZone : Zone01",    "FirstTimeInput",      "FirstIronCollected",
      "FirstRailSegmentBuilt",    "Playtime Reached : 60.01592"};
  EXPECT_EQ(e2e::EventNames(lines), expected);
  EXPECT_NE(first.output.find("KPIs: First time input"), std::string::npos);
  EXPECT_NE(first.output.find("[SecondaryAnalytics] Initialized"), std::string::npos);

  auto second = e2e::Run("--headless --autoplay --seconds 6 --save " + save);  // past the splash
  ASSERT_EQ(second.status, 0) << second.output;
  std::vector<std::string> both = expected;
  both.insert(both.end(), {"Initializing SplashScreen", "Corvath_Initialized", "LoadingFirstGameScene",
                           "Initializing GameManager"});
  EXPECT_EQ(e2e::EventNames(lines), both);
  // Every line says when in play it came; the second run's clock goes on from the first's 65 s.
  const std::vector<double> play = e2e::EventPlayTimes(lines);
  ASSERT_EQ(play.size(), both.size());
  EXPECT_EQ(play.front(), 0.0);
  EXPECT_TRUE(std::is_sorted(play.begin(), play.end()));
  EXPECT_NEAR(play[expected.size()], 65.0, 0.05) << "the second run's splash starts where the first run ended";

  for (const std::string& args : {"--analytics-report --save " + save, "--analytics-report " + lines}) {
    auto report = e2e::Run(args);
    ASSERT_EQ(report.status, 0) << report.output;
    EXPECT_NE(report.output.find("1 installation(s), 14 event(s)"), std::string::npos) << report.output;
    EXPECT_EQ(Row(report.output, "first launch"), "first launch 1 1 0.0") << report.output;
    EXPECT_EQ(Row(report.output, "game started"), fmt::format("game started 1 2 {:.1f}", play[4]))
        << "the first of the two";
    EXPECT_EQ(Row(report.output, "first input"), fmt::format("first input 1 1 {:.1f}", play[6]));
    EXPECT_EQ(Row(report.output, "first iron"), fmt::format("first iron 1 1 {:.1f}", play[7]));
    EXPECT_EQ(Row(report.output, "first rail segment"), fmt::format("first rail segment 1 1 {:.1f}", play[8]));
    EXPECT_EQ(Row(report.output, "zone reached Zone01"), fmt::format("zone reached Zone01 1 1 {:.1f}", play[5]));
    EXPECT_EQ(Row(report.output, "station"), "station 0 0 -");
    EXPECT_EQ(Row(report.output, "play time reports (s)"), "play time reports (s) 1 1 60.0 largest 60.0159");
    EXPECT_EQ(Row(report.output, "end of content"), "end of content 0 0 -");
  }
}

// The game scene's start steps run before its first physics step, however long the frames are:
// the game manager reports the start before the first zone is entered. (The analytics service's
// own "initialised" notice comes at the end of the first frame, so it is left out.)
TEST(AnalyticsTest, TheGameStartsBeforeItsFirstZoneIsEnteredAtAnyFrameLength) {
  for (const char* frameDt : {"0.0166667", "0.05", "0.1"}) {
    SCOPED_TRACE(std::string("--frame-dt ") + frameDt);
    e2e::TempDir dir("orvane_e2e_analytics_start");
    auto run = e2e::Run(std::string("--headless --scene Game --frames 20 --frame-dt ") + frameDt + " --save " +
                        (dir / "save.db"));
    ASSERT_EQ(run.status, 0) << run.output;
    std::vector<std::string> names = e2e::EventNames(dir / "save.analytics.jsonl");
    std::erase(names, "Corvath_Initialized");
    EXPECT_EQ(names, (std::vector<std::string>{"FirstTimeGameLaunched", "Initializing GameManager",
                                               "ReachedNewZone : Zone01"}));
  }
}

// Another program holds the queue locked for a whole run: its events, the play-time report among
// them, were never delivered and the run said nothing. They are kept beside the queue, the run
// says so and ends with status 3, and the next start delivers them.
TEST(AnalyticsTest, AQueueLockedForAWholeRunKeepsItsEventsForTheNextStart) {
  e2e::TempDir dir("orvane_e2e_analytics_locked");
  const std::string save = dir / "save.db", lines = dir / "save.analytics.jsonl";
  const std::string held = dir / "save.analytics.held.db";
  ASSERT_EQ(e2e::Run("--headless --scene Demo --frames 2 --save " + save).status, 0);  // makes the queue
  {
    store_test::RawDatabase other(dir / "save.analytics.db");
    other.Exec("BEGIN IMMEDIATE");
    auto locked = e2e::Run("--headless --scene Game --seconds 61 --save " + save);
    EXPECT_EQ(locked.status, 3) << locked.output;
    EXPECT_NE(locked.output.find("analytics event(s) not queued"), std::string::npos) << locked.output;
    EXPECT_NE(locked.output.find("kept in " + held + " for the next start"), std::string::npos) << locked.output;
    EXPECT_TRUE(e2e::EventNames(lines).empty());
    other.Exec("ROLLBACK");
  }
  auto next = e2e::Run("--headless --scene Game --frames 2 --save " + save);
  EXPECT_EQ(next.status, 0) << next.output;
  const auto names = e2e::EventNames(lines);
  EXPECT_EQ(std::count(names.begin(), names.end(), "FirstTimeGameLaunched"), 1) << next.output;
  EXPECT_EQ(std::count(names.begin(), names.end(), "Playtime Reached : 60.01592"), 1) << next.output;
  EXPECT_FALSE(fs::exists(held));
}

TEST(AnalyticsTest, OffKeepsNothingAndAChosenFileTakesTheLines) {
  e2e::TempDir dir("orvane_e2e_analytics_off");
  auto off = e2e::Run("--headless --frames 30 --analytics off --save " + (dir / "save.db"));
  ASSERT_EQ(off.status, 0) << off.output;
  EXPECT_FALSE(fs::exists(dir / "save.analytics.db"));
  EXPECT_FALSE(fs::exists(dir / "save.analytics.jsonl"));
  auto chosen = e2e::Run("--headless --frames 30 --analytics " + (dir / "mine.jsonl") + " --save :memory:");
  ASSERT_EQ(chosen.status, 0) << chosen.output;
  EXPECT_EQ(e2e::EventNames(dir / "mine.jsonl").front(), "FirstTimeGameLaunched");
}

TEST(AnalyticsTest, UnusableAnalyticsPathsExitWithStatusTwoAndSayWhy) {
  const char* cases[] = {"--headless --frames 1 --save :memory: --analytics /no/such/folder/a.jsonl",
                         "--headless --frames 1 --save :memory: --analytics ''", "--analytics-report /no/such/a.jsonl"};
  for (const char* args : cases) {
    auto r = e2e::Run(args);
    EXPECT_EQ(r.status, 2) << args << "\n" << r.output;
    EXPECT_NE(r.output.find("orvane:"), std::string::npos) << args;
  }
}

}  // namespace
