// The bot's per-zone tally: what each zone took (time, iron mined, coins earned, upgrades), one
// log line per zone when the next is entered or the run ends, and the first upgrade once.
#include "game/autoplay/AutoplayTally.h"

#include <gtest/gtest.h>

#include "engine/app/EngineWorld.h"

#include "game/economy/CurrencyManager.h"
#include "tests/game/utils/TestLogCapture.h"

namespace {

using Orvane::AutoplayTally;
using Orvane::CurrencyManager;

// The bot's part: a behaviour that has its tally listen while it is switched on.
struct TallyHost : engine::Behaviour {
  AutoplayTally tally;
  void OnEnable() override { tally.Connect(*this); }
};

TEST(AutoplayTally, EachZoneIsLoggedWithWhatItTookWhenTheNextIsEntered) {
  test::LogCapture log;
  engine::EngineWorld world;
  world.Scenes().CreateScene("Game");
  TallyHost* host = world.CreateObject("Bot")->AddComponent<TallyHost>();
  AutoplayTally& tally = host->tally;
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
  host->SetEnabled(false);
  CurrencyManager::OnCustomCurrencyUpdate.Raise("Iron", 0.0, 5.0);  // the bot is off: not heard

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
