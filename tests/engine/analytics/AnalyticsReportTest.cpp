/*
 * Writes small JSON Lines event logs to a temporary directory, has AnalyticsReport read them, and
 * compares the funnel rows it builds with totals worked out by hand. In both log tests Read comes
 * first, then Rows and Format are given the same step list, so the table and the text are checked
 * against one set of events. A last case covers a path that cannot be read.
 */
#include "engine/analytics/AnalyticsReport.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/analytics/AnalyticsTestSupport.h"

namespace {

using engine::AnalyticsReport;
using engine::FunnelStep;
using Match = FunnelStep::Match;

TEST(AnalyticsReportTest, StepsCountPlayersAndEventsBySuffixAndLargestNumber) {
  analytics_test::TempDir dir;
  const std::string path = dir.File("events.jsonl");
  // The temporary stream closes at the end of this statement, so the whole log is on disk before
  // Read opens it. Its last line is cut off inside the object, as an interrupted write would leave
  // it.
  std::ofstream(path) << R"({"install":"a","seq":1,"name":"Launch"}
{"install":"a","seq":2,"name":"Zone : Z1"}
{"install":"b","seq":1,"name":"Launch"}
{"install":"b","seq":2,"name":"Zone : Z1"}
{"install":"b","seq":3,"name":"Zone : Z2"}
{"install":"a","seq":3,"name":"Play : 60"}
{"install":"b","seq":4,"name":"Play : 180.5"}
{"install":"b","seq":5,"name":"Play : 120"}
not json
{"install":"a","seq":4)";
  AnalyticsReport report;
  std::string error;
  ASSERT_TRUE(report.Read(path, error)) << error;
  const std::vector<FunnelStep> steps{
      {"launch", "Launch", Match::Exact},
      {"zone", "Zone : ", Match::EachSuffix},
      {"station", "Station : ", Match::EachSuffix},
      {"play", "Play : ", Match::LargestNumber},
      {"end", "End", Match::Exact},
  };
  struct Expected {
    const char* label;
    std::size_t players, events;
  };
  // A suffix step yields one row per distinct suffix, so five steps give six rows; "station",
  // which no event matches, still gets one row of zeros under its bare label.
  const Expected expected[] = {{"launch", 2, 2},  {"zone Z1", 2, 2}, {"zone Z2", 1, 1},
                               {"station", 0, 0}, {"play", 2, 3},    {"end", 0, 0}};
  const auto rows = report.Rows(steps);
  // Stops the test on a wrong count, since the loop and rows[4] below index by position.
  ASSERT_EQ(rows.size(), std::size(expected));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].label, expected[i].label);
    EXPECT_EQ(rows[i].players, expected[i].players) << rows[i].label;
    EXPECT_EQ(rows[i].events, expected[i].events) << rows[i].label;
  }
  // The largest number wins, not the latest: b's 120 comes after its 180.5.
  EXPECT_DOUBLE_EQ(rows[4].largest, 180.5);
  EXPECT_EQ(report.Installations(), 2u);
  // "not json" and the cut-off line; neither is among the 8 events counted below.
  EXPECT_EQ(report.Unreadable(), 2u);
  EXPECT_NE(report.Format(steps).find("2 installation(s), 8 event(s), 2 line(s)"), std::string::npos);
}

// When in play each step came: per installation the play time of its first event of the step (a
// step of several names takes the earliest of them), the median over installations; events that
// do not say ("play" missing) count for players but not for the time.
TEST(AnalyticsReportTest, StepsSayWhenInPlayTheyCameAsTheMedianOfTheInstallationsFirsts) {
  analytics_test::TempDir dir;
  const std::string path = dir.File("events.jsonl");
  std::ofstream(path) << R"({"install":"a","seq":1,"play":2.0,"name":"Launch"}
{"install":"b","seq":1,"play":3.0,"name":"Launch"}
{"install":"c","seq":1,"name":"Launch"}
{"install":"a","seq":2,"play":40.0,"name":"Up : 1"}
{"install":"a","seq":3,"play":90.0,"name":"Up : 1"}
{"install":"b","seq":2,"play":70.0,"name":"Up : 1"}
{"install":"a","seq":4,"play":60.5,"name":"Play : 60"}
{"install":"a","seq":5,"play":120.5,"name":"Play : 120"}
{"install":"b","seq":3,"play":61.0,"name":"Play : 60"}
)";
  AnalyticsReport report;
  std::string error;
  ASSERT_TRUE(report.Read(path, error)) << error;
  const std::vector<FunnelStep> steps{{"launch", "Launch", Match::Exact},
                                      {"up", "Up : ", Match::EachSuffix},
                                      {"play", "Play : ", Match::LargestNumber},
                                      {"end", "End", Match::Exact}};
  const auto rows = report.Rows(steps);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0].players, 3u);
  ASSERT_TRUE(rows[0].play);
  // c has no play time, so the median is of 2.0 and 3.0 alone.
  EXPECT_DOUBLE_EQ(*rows[0].play, 2.5);
  ASSERT_TRUE(rows[1].play);
  EXPECT_DOUBLE_EQ(*rows[1].play, 55.0) << "a's first at 40, b's at 70";
  ASSERT_TRUE(rows[2].play);
  // a's earliest is 60.5 and b's is 61.0; their midpoint is 60.75.
  EXPECT_DOUBLE_EQ(*rows[2].play, 60.75);
  // With no events there is no median, so the value is empty rather than zero.
  EXPECT_FALSE(rows[3].play);
  const std::string text = report.Format(steps);
  EXPECT_NE(text.find("play s"), std::string::npos) << text;
  EXPECT_NE(text.find("55.0"), std::string::npos) << text;
}

TEST(AnalyticsReportTest, AMissingFileIsAnError) {
  AnalyticsReport report;
  std::string error;
  EXPECT_FALSE(report.Read("/no/such/events.jsonl", error));
  EXPECT_NE(error.find("/no/such/events.jsonl"), std::string::npos);
}

}  // namespace
