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
  const Expected expected[] = {{"launch", 2, 2},  {"zone Z1", 2, 2}, {"zone Z2", 1, 1},
                               {"station", 0, 0}, {"play", 2, 3},    {"end", 0, 0}};
  const auto rows = report.Rows(steps);
  ASSERT_EQ(rows.size(), std::size(expected));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].label, expected[i].label);
    EXPECT_EQ(rows[i].players, expected[i].players) << rows[i].label;
    EXPECT_EQ(rows[i].events, expected[i].events) << rows[i].label;
  }
  EXPECT_DOUBLE_EQ(rows[4].largest, 180.5);
  EXPECT_EQ(report.Installations(), 2u);
  EXPECT_EQ(report.Unreadable(), 2u);
  EXPECT_NE(report.Format(steps).find("2 installation(s), 8 event(s), 2 line(s)"), std::string::npos);
}

TEST(AnalyticsReportTest, AMissingFileIsAnError) {
  AnalyticsReport report;
  std::string error;
  EXPECT_FALSE(report.Read("/no/such/events.jsonl", error));
  EXPECT_NE(error.find("/no/such/events.jsonl"), std::string::npos);
}

}  // namespace
