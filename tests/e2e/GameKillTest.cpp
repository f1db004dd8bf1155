// The real game scene killed (SIGKILL, no flush) at several moments of the bot's railway loop:
// while it pays the first zone's rail, on the ride to the station, during the station's exchange
// and as the train crosses into the second zone. Every save left agrees with itself (the iron paid
// is the rail built, the train stands on the rails of the zone that wrote its position), and a
// restart from it starts in the zone the save names and ends with the train on the second zone's
// rail (at its frontier when the kill came before the zone change), never stranded between two
// zones.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "IronSave.h"
#include "Process.h"
#include "SaveFile.h"
#include "TrainStops.h"

namespace {

constexpr int kIron = 56;  // carried at the start; the first zone's rail costs 52 (segments 4 to 29)
constexpr int kIronPerSegment = 2;
constexpr int kStartingSegment = 4;
constexpr float kRailAndTransition = 140.0f;
using e2e::AtAStopInZone02;
using e2e::StopInZone02;

std::vector<std::string> Args(const std::string& save, int seconds) {
  return {"--headless",   "--autoplay",
          "--scene",      "Game",
          "--seed",       "4",
          "--seconds",    std::to_string(seconds),
          "--time-scale", "4",
          "--save",       save,
          "--content",    e2e::Content(),
          "--log-level",  "info"};
}

std::string Line(const std::vector<std::string>& args) {
  std::string s;
  for (const std::string& a : args) s += (s.empty() ? "" : " ") + a;
  return s;
}

struct Saved {
  std::string zone;  // the zone a start would create
  int frontier = -1;
  int frontierUnpaid = kIronPerSegment;  // what the frontier segment still asks (its price when unsaved)
  double iron = -1.0;
  float position01 = -1.0f, position02 = -1.0f;
  int frontier02 = kStartingSegment;
};

Saved Read(const std::string& save) {
  const e2e::SavedKeys store(save);
  Saved s;
  s.zone = store.Text("LastZone", "Zone01");
  s.frontier = store.Int("Zone01-CurrentSegment", kStartingSegment);
  s.frontierUnpaid = store.Int(fmt::format("Zone01-RailSpawner-Segment {:02d}", s.frontier), kIronPerSegment);
  s.iron = std::stod(store.Text("Currency-Iron", "-1"));
  s.position01 = store.Float("Zone01-TrainPosition", -1.0f);
  s.position02 = store.Float("Zone02-TrainPosition", -1.0f);
  s.frontier02 = store.Int("Zone02-CurrentSegment", kStartingSegment);
  return s;
}

TEST(GameKillTest, AKillAnywhereInTheLoopLeavesASaveFromWhichARestartRidesOnIntoTheSecondZone) {
  // The whole loop once, timed, to place the kills along it.
  e2e::TempDir dir("h11c_game_kill");
  const std::string whole = dir / "whole.db";
  e2e::SeedIron(whole, kIron);
  const auto started = std::chrono::steady_clock::now();
  const e2e::Result run = e2e::Run(Line(Args(whole, 150)));
  const double wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
  ASSERT_EQ(run.status, 0) << run.output;
  ASSERT_EQ(Read(whole).zone, "Zone02") << run.output;

  // Paying, at the station, crossing into the second zone (the fractions of the whole run's wall
  // time land there on the development machine; the checks hold wherever they land).
  for (double at : {0.2, 0.33, 0.42}) {
    const std::string save = dir / ("killed" + std::to_string(static_cast<int>(at * 100)) + ".db");
    e2e::SeedIron(save, kIron);
    e2e::RunAndKill(Args(save, 150), static_cast<int>(at * wallMs));
    const Saved killed = Read(save);
    const std::string when = "killed at " + std::to_string(at) + " of the loop, zone " + killed.zone + ", frontier " +
                             std::to_string(killed.frontier) + ", iron " + std::to_string(killed.iron) + ", train " +
                             std::to_string(killed.position01) + " / " + std::to_string(killed.position02);
    EXPECT_TRUE(killed.zone == "Zone01" || killed.zone == "Zone02") << when;
    EXPECT_LE(killed.position01, kRailAndTransition) << when;
    EXPECT_LE(killed.position02, kRailAndTransition) << when;
    if (killed.zone == "Zone01") {
      // Every unit of iron that left the currency is in the rail: the segments behind the frontier
      // and what the frontier segment holds of its price, committed in the same frame as the
      // currency.
      const int paid = (killed.frontier - kStartingSegment) * kIronPerSegment + kIronPerSegment - killed.frontierUnpaid;
      EXPECT_EQ(killed.iron + paid, static_cast<double>(kIron))
          << when << ", frontier unpaid " << killed.frontierUnpaid;
    } else {
      EXPECT_EQ(killed.frontier, 30) << when;
    }

    // Long enough to pay the rest of the first rail and ride on into the second zone.
    const e2e::Result again = e2e::Run(Line(Args(save, 100)));
    ASSERT_EQ(again.status, 0) << when << "\n" << again.output;
    EXPECT_NE(again.output.find("[ZoneLoader] Starting in zone " + killed.zone), std::string::npos) << when << "\n"
                                                                                                    << again.output;
    const Saved ended = Read(save);
    EXPECT_EQ(ended.frontier, 30) << when;
    if (killed.zone == "Zone01") {
      EXPECT_EQ(ended.zone, "Zone02") << when << "\n" << again.output;
      EXPECT_TRUE(AtAStopInZone02(ended.position02, ended.frontier02))
          << when << ": the restarted ride ends on the second rail";
    } else {
      // Already in the second zone: the restart goes on there (the bot may have paid and ridden on).
      EXPECT_TRUE(ended.zone == "Zone02" || ended.zone == "Zone03") << when << "\n" << again.output;
      // No position saved means the train stands at the zone's stopping point (it has not been
      // driven there since the restart: the bot is still paying the rail).
      const float at02 = ended.position02 < 0.0f ? StopInZone02(kStartingSegment) : ended.position02;
      EXPECT_GE(at02, StopInZone02(kStartingSegment) - 0.5f) << when << ": on the second zone's rail";
      EXPECT_LE(at02, kRailAndTransition) << when;
    }
  }
}

}  // namespace
