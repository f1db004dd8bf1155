// The railway loop of the real game scene, played by the autoplay bot headless: from a save that
// already holds the iron for the first zone's rail, the bot pays the rail, boards, stops at the
// station (exchange, gold, upgrades), rides on into the second zone and gets off at its frontier.
// A save taken mid-ride, on the last stretch of the first zone's rail, restores the ride: the
// restarted bot boards again and the train carries it on into the second zone.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "IronSave.h"
#include "Process.h"
#include "SaveFile.h"
#include "TrainStops.h"

namespace {

// Zone01: a rail of 120 units in 30 segments.
constexpr float kRail = 120.0f;
using e2e::AtAStopInZone02;

e2e::Result Play(const std::string& save, double seconds) {
  return e2e::Run("--headless --autoplay --scene Game --seed 4 --time-scale 4 --seconds " + std::to_string(seconds) +
                  " --save " + save + " --content " + e2e::Content());
}

struct Saved {
  std::string lastZone;
  int frontier = -1, arrived = 0;
  float position01 = -1.0f, position02 = -1.0f;
  int frontier02 = 4;
};

Saved Read(const std::string& save) {
  const e2e::SavedKeys store(save);
  return {store.Text("LastZone"),
          store.Int("Zone01-CurrentSegment", -1),
          store.Int("TrainArrived-Zone01-Station", 0),
          store.Float("Zone01-TrainPosition", -1.0f),
          store.Float("Zone02-TrainPosition", -1.0f),
          store.Int("Zone02-CurrentSegment", 4)};
}

// Game times of the bot's boardings in a zone, from its log.
std::vector<double> Boardings(const std::string& output, const std::string& zone) {
  const std::regex line(R"(Boarded the train in )" + zone + R"( at ([0-9.]+) s)");
  std::vector<double> times;
  for (std::sregex_iterator it(output.begin(), output.end(), line), end; it != end; ++it)
    times.push_back(std::stod((*it)[1].str()));
  return times;
}

TEST(GameRideTest, TheBotRidesIntoTheSecondZoneAndASaveTakenMidRideRestoresTheRide) {
  e2e::TempDir dir("h11c_game_ride");
  const std::string whole = dir / "whole.db";
  e2e::SeedIron(whole, 56);  // the first zone's rail costs 52
  const e2e::Result run = Play(whole, 150);
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("[AutoplayBot] At station 1"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("KPIs: Reached new zone : Zone02"), std::string::npos) << run.output;
  const Saved after = Read(whole);
  EXPECT_EQ(after.lastZone, "Zone02");
  EXPECT_EQ(after.frontier, 30);
  EXPECT_EQ(after.arrived, 1);
  EXPECT_TRUE(AtAStopInZone02(after.position02, after.frontier02));
  // Boarded at the start of the rail and again at the station, from where the ride leaves the zone.
  const std::vector<double> boardings = Boardings(run.output, "Zone01");
  ASSERT_EQ(boardings.size(), 2u) << run.output;

  // The same run cut 3 s into the ride from the station: the train stands past the station on the
  // first zone's rail, which the save holds.
  const std::string cut = dir / "cut.db";
  e2e::SeedIron(cut, 56);
  const e2e::Result first = Play(cut, boardings[1] + 3.0);
  ASSERT_EQ(first.status, 0) << first.output;
  const Saved mid = Read(cut);
  EXPECT_EQ(mid.lastZone, "");
  EXPECT_GT(mid.position01, 0.75f * kRail);
  EXPECT_LT(mid.position01, kRail);

  const e2e::Result second = Play(cut, 60);
  ASSERT_EQ(second.status, 0) << second.output;
  EXPECT_EQ(Boardings(second.output, "Zone01").size(), 1u) << second.output;
  EXPECT_EQ(second.output.find("[AutoplayBot] At station"), std::string::npos) << second.output;
  EXPECT_NE(second.output.find("KPIs: Reached new zone : Zone02"), std::string::npos) << second.output;
  const Saved restored = Read(cut);
  EXPECT_EQ(restored.lastZone, "Zone02");
  EXPECT_TRUE(AtAStopInZone02(restored.position02, restored.frontier02));
}

}  // namespace
