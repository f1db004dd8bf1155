// The program killed (SIGKILL, no flush) while the player pays iron into the rail of the RailLook
// scene, at several moments of the payment: every save it leaves holds a frontier and a remaining
// price that agree with the iron taken, and the program starts again from it without an error.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Process.h"
#include "SaveFile.h"

namespace {

// RailLook: iron 40, segments of 6 iron, the frontier starting at segment 3 of 12.
constexpr double kStartIron = 40.0;
constexpr int kPrice = 6, kStarting = 3, kSegments = 12;

void RunAndKill(const std::string& save, int afterMs) {
  e2e::RunAndKill({"--headless", "--scene", "RailLook", "--save", save, "--seconds", "600", "--time-scale", "0.05",
                   "--content", e2e::Content(), "--log-level", "none"},
                  afterMs);
}

// The iron the save says was paid into the rail, and the iron it says the player still holds.
void ExpectAgreement(const std::string& save, const std::string& when) {
  const e2e::SavedKeys store(save);
  const double iron = std::stod(store.Text("Currency-Iron", "40"));
  const int frontier = store.Int("RailLook-CurrentSegment", kStarting);
  char name[32];
  std::snprintf(name, sizeof name, "Segment %02d", frontier);
  int paid = (frontier - kStarting) * kPrice;
  if (frontier < kSegments) paid += kPrice - store.Int(std::string("RailLook-RailSpawner-") + name, kPrice);
  EXPECT_DOUBLE_EQ(iron + paid, kStartIron) << when << ": frontier " << frontier << ", iron " << iron;
}

TEST(RailKillTest, AKillAtAnyMomentOfAPaymentLeavesASaveThatAgreesWithTheIronPaid) {
  for (int afterMs : {600, 900, 1200, 1600, 2200}) {
    e2e::TempDir dir("rail_kill_" + std::to_string(afterMs));
    const std::string save = dir / "save.db";
    RunAndKill(save, afterMs);
    ExpectAgreement(save, "killed after " + std::to_string(afterMs) + " ms");
    const e2e::Result again =
        e2e::Run("--headless --scene RailLook --frames 30 --save " + save + " --content " + e2e::Content());
    EXPECT_EQ(again.status, 0) << again.output;
    EXPECT_EQ(again.output.find("error"), std::string::npos) << again.output;
    ExpectAgreement(save, "started again after a kill at " + std::to_string(afterMs) + " ms");
  }
}

}  // namespace
