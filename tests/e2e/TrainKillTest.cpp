// The program killed (SIGKILL, no flush) at several moments of the TrainLook ride: on the first
// zone's rail, on its transition rail, in the second zone and at its station. Every save it leaves
// holds train positions on the rails of the zones that wrote them, and a restart from it finishes
// the ride at the end of the second zone's rail: the train never ends up stranded between zones.
// Kills around the station's exchange leave no fare unpaid and none paid twice.
#include <gtest/gtest.h>
#include <signal.h>

#include <regex>
#include <string>
#include <vector>

#include "KillPhases.h"
#include "Process.h"
#include "SaveFile.h"

namespace {

// TrainLook: zone A's rail is 30 units and its transition rail about 27; zone B's rail is 60 units,
// 20 segments, all built, so the train stops 0.5 segment short of its end, at 58.5.
constexpr float kRailA = 30.0f, kTransitionA = 28.0f, kStopB = 58.5f;

void RunAndKill(const std::string& save, int afterMs) {
  e2e::RunAndKill({"--headless", "--scene", "TrainLook", "--save", save, "--seconds", "600", "--time-scale", "0.1",
                   "--content", e2e::Content(), "--log-level", "none"},
                  afterMs);
}

struct Saved {
  float a = -1.0f, b = -1.0f;  // -1: no key
  bool arrived = false;
};

Saved Read(const std::string& save) {
  const e2e::SavedKeys store(save);
  return {store.Float("TrainLookA-TrainPosition", -1.0f), store.Float("TrainLookB-TrainPosition", -1.0f),
          store.Int("TrainArrived-TrainLookB-Station", 0) == 1};
}

TEST(TrainKillTest, AKillAtAnyMomentOfARideLeavesASaveFromWhichTheRideEndsOnTheLastRail) {
  for (int afterMs : {300, 700, 1200, 1800, 2600, 3400, 4500}) {
    const std::string when = "killed after " + std::to_string(afterMs) + " ms";
    e2e::TempDir dir("train_kill_" + std::to_string(afterMs));
    const std::string save = dir / "save.db";
    RunAndKill(save, afterMs);
    const Saved killed = Read(save);
    EXPECT_LE(killed.a, kRailA + kTransitionA) << when << ": on A's rail or its transition rail";
    EXPECT_LE(killed.b, kStopB + 1e-3f) << when << ": never past B's stopping point";
    if (killed.b >= 0.0f) {
      EXPECT_GE(killed.a, kRailA) << when << ": A's key was left past A's rail";
    }

    const e2e::Result again =
        e2e::Run("--headless --scene TrainLook --frames 2400 --save " + save + " --content " + e2e::Content());
    EXPECT_EQ(again.status, 0) << again.output;
    EXPECT_EQ(again.output.find("error"), std::string::npos) << again.output;
    const Saved ended = Read(save);
    EXPECT_NEAR(ended.b, kStopB, 1e-3f) << when << ": the restarted ride ends at B's stopping point";
    EXPECT_TRUE(ended.arrived) << when;
  }
}

// The same ride killed (--kill-at-frame: SIGKILL, no flush) at moments around the station's
// exchange, while its three passengers board, sit down and their coins appear and collect
// themselves: a restart pays what the killed run had not collected, so every save ends with the
// exchange's nine coins once.
TEST(TrainKillTest, AKillDuringTheStationsExchangeLosesNoFareAndPaysNoneTwice) {
  const std::vector<std::string> ride = {"--headless",  "--scene", "TrainLook",   "--content", e2e::Content(),
                                         "--analytics", "off",     "--log-level", "info"};
  auto with = [&](std::vector<std::string> extra) {
    std::vector<std::string> args = ride;
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
  };
  e2e::TempDir dir("train_fare_kill");
  // The frame the last passenger sits down at (or a few after: the scout is stopped from outside).
  const e2e::Result scout = e2e::RunUntilLine(with({"--save", dir / "scout.db", "--seconds", "600"}), "All Aboard!");
  std::smatch m;
  static const std::regex kFrames(R"(orvane: (\d+) frames,)");
  ASSERT_TRUE(std::regex_search(scout.output, m, kFrames)) << scout.output;
  const long seated = std::stol(m[1]);
  // From before the first passenger sits until after the last coin has collected itself.
  for (long offset : {-60L, -30L, 0L, 20L, 45L, 70L, 100L, 160L}) {
    const long frame = seated + offset;
    const std::string when = "killed at frame " + std::to_string(frame);
    const std::string save = dir / ("killed" + std::to_string(frame) + ".db");
    const e2e::Result killed = e2e::RunArgs(with({"--save", save, "--kill-at-frame", std::to_string(frame)}));
    ASSERT_EQ(killed.signal, SIGKILL) << when << "\n" << killed.output;
    const e2e::Result again = e2e::RunArgs(with({"--save", save, "--frames", "600"}));
    ASSERT_EQ(again.status, 0) << when << "\n" << again.output;
    EXPECT_EQ(again.output.find("error"), std::string::npos) << when << "\n" << again.output;
    const e2e::SavedKeys store(save);
    EXPECT_EQ(store.Text("Currency-Default", "0"), "9") << when << ": three passengers of 3 coins";
    EXPECT_EQ(store.Int("TrainFaresOwed", 0), 0) << when;
  }
}

}  // namespace
