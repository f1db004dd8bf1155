// The bot's per-zone tally: what each zone took (time, iron mined, coins earned, upgrades), one
// log line per zone when the next is entered or the run ends, and the first upgrade once.
#include "game/flow/AutoplayTally.h"

#include <gtest/gtest.h>

#include "game/economy/CurrencyManager.h"
#include "tests/game/utils/TestLogCapture.h"

namespace {

using Orvane::AutoplayTally;
using Orvane::CurrencyManager;

TEST(AutoplayTally, EachZoneIsLoggedWithWhatItTookWhenTheNextIsEntered) {
  test::LogCapture log;
  AutoplayTally tally;
  tally.Connect();
  tally.Enter("Zone01", 0.0);
  CurrencyManager::OnCustomCurrencyUpdate.Raise("Iron", 0.0, 5.0);
  CurrencyManager::OnCustomCurrencyUpdate.Raise("Iron", 5.0, 1.0);  // paid into the rail: not mined
  CurrencyManager::OnCustomCurrencyUpdate.Raise("Gold", 0.0, 4.0);  // not iron
  CurrencyManager::OnCurrencyUpdate.Raise(0.0, 12.0);
  CurrencyManager::OnCurrencyUpdate.Raise(12.0, 2.0);  // spent
  tally.AddUpgrade(100.0);
  tally.Enter("Zone01", 150.0);  // the same zone seen again changes nothing
  tally.Enter("Zone02", 200.5);
  tally.Finish(230.0);
  tally.Finish(240.0);  // once only
  tally.Disconnect();
  CurrencyManager::OnCustomCurrencyUpdate.Raise("Iron", 0.0, 5.0);  // no longer listened to

  std::vector<std::string> zones;
  for (const auto& l : log.lines)
    if (l.text.rfind("[AutoplayBot] Zone ", 0) == 0) zones.push_back(l.text);
  ASSERT_EQ(zones.size(), 2u);
  EXPECT_EQ(zones[0], "[AutoplayBot] Zone Zone01: 200.50 s, iron mined 5, coins earned 12, upgrades 1");
  EXPECT_EQ(zones[1], "[AutoplayBot] Zone Zone02: 29.50 s, iron mined 0, coins earned 0, upgrades 0");
  EXPECT_EQ(log.Count("[AutoplayBot] First upgrade at 100.00 s", engine::LogLevel::Info), 1);
}

TEST(AutoplayTally, OnlyTheFirstUpgradeOfTheRunIsAnnounced) {
  test::LogCapture log;
  AutoplayTally tally;
  tally.Enter("Zone01", 0.0);
  tally.AddUpgrade(10.0);
  tally.Enter("Zone02", 20.0);
  tally.AddUpgrade(30.0);
  EXPECT_EQ(tally.Counts().upgrades, 1);
  EXPECT_TRUE(log.Contains("First upgrade at 10.00 s"));
  EXPECT_FALSE(log.Contains("First upgrade at 30.00 s"));
}

TEST(AutoplayTally, NothingIsLoggedBeforeAZoneIsEntered) {
  test::LogCapture log;
  AutoplayTally tally;
  tally.AddIron(3.0);
  tally.Finish(5.0);
  EXPECT_FALSE(log.Contains("[AutoplayBot] Zone "));
}

}  // namespace
