// The program killed (SIGKILL, no flush) at several moments of the TrainLook ride: on the first
// zone's rail, on its transition rail, in the second zone and at its station. Every save it leaves
// holds train positions on the rails of the zones that wrote them, and a restart from it finishes
// the ride at the end of the second zone's rail: the train never ends up stranded between zones.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Process.h"
#include "engine/store/KeyValueStore.h"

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
  std::string error;
  auto store = engine::KeyValueStore::Open(save, error);
  EXPECT_TRUE(store) << error;
  if (!store) return {};
  return {store->GetFloat("TrainLookA-TrainPosition", -1.0f), store->GetFloat("TrainLookB-TrainPosition", -1.0f),
          store->GetInt("TrainArrived-TrainLookB-Station", 0) == 1};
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

}  // namespace
