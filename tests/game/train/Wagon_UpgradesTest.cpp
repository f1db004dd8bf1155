/*
 * Checks how an upgrades wagon turns the player's visits into show and hide requests, and
 * purchases into runs of its own upgradeEvent. Requests records the static events in order, while
 * the marker object makes the configured event visible.
 */
#include "game/train/Wagon_Upgrades.h"

#include <gtest/gtest.h>

#include <vector>

#include "SpecialWagonFixture.h"
#include "game/economy/PowerUpgradeTable.h"
#include "game/economy/UpgradeScreen.h"

namespace {

using Orvane::Wagon_Upgrades;
using wagon_test::WagonWorld;

// The event toggles the marker, so each run flips its state and a missed or doubled run shows up.
nlohmann::json Upgrades(bool active) {
  return {{"type", "Wagon_Upgrades"},
          {"isActive", active},
          {"upgradeEvent", {{"calls", {{{"target", "Wagon/Marker"}, {"operation", "ToggleActive"}}}}}}};
}

// The list is declared before the connections, so it exists before either handler can write to it
// and outlives both.
struct Requests {
  std::vector<std::string> heard;
  engine::ScopedConnection show = Wagon_Upgrades::OnMustShowUpgradeScreen.Add([this] { heard.push_back("show"); });
  engine::ScopedConnection hide = Wagon_Upgrades::OnMustHideUpgradeScreen.Add([this] { heard.push_back("hide"); });
};

TEST(Wagon_Upgrades, StandingInTheAreaAndLeavingAsksToShowThenToHideOnceEach) {
  WagonWorld w;
  ASSERT_TRUE(w.Build(Upgrades(true))) << (w.errors.empty() ? "" : w.errors[0]);
  Requests r;
  w.Enter();
  w.Seconds(0.5);
  w.Exit();
  // A second exit with no entry between must add no further hide.
  w.Exit();
  EXPECT_EQ(r.heard, (std::vector<std::string>{"show", "hide"}));
}

TEST(Wagon_Upgrades, AWagonNotYetShownAsksForNothing) {
  WagonWorld w;
  ASSERT_TRUE(w.Build(Upgrades(false)));
  Requests r;
  w.Enter();
  w.Exit();
  EXPECT_TRUE(r.heard.empty());
}

// The start-of-run announcement of every stored level comes before the wagon listens.
TEST(Wagon_Upgrades, RunsItsUpgradeEventForPurchasesFromASecondAfterItWasCreated) {
  WagonWorld w;
  ASSERT_TRUE(w.Build(Upgrades(true)));
  Orvane::PowerUpgradeTable table;
  table.type = "Power";
  table.upgradeDefinitions.resize(3);
  engine::Object& marker = w.Find("Wagon/Marker");
  // Raised before kJoinDelay has passed, so the marker must stay active; the same event after the
  // delay turns it off, then on again.
  Orvane::UpgradeScreen::OnUpgradeBought.Raise(table, 0);
  EXPECT_TRUE(marker.ActiveSelf());
  w.Seconds(Wagon_Upgrades::kJoinDelay);
  Orvane::UpgradeScreen::OnUpgradeBought.Raise(table, 1);
  EXPECT_FALSE(marker.ActiveSelf());
  Orvane::UpgradeScreen::OnUpgradeBought.Raise(table, 2);
  EXPECT_TRUE(marker.ActiveSelf());
}

}  // namespace
