// The autoplay bot at the upgrade screen: with coins to spend it opens the screen with the
// developer key, taps every buy button the coins cover (a finger on the button, never a direct
// call), and closes the screen when nothing more is affordable.
#include "game/autoplay/AutoplayShopper.h"

#include <gtest/gtest.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/store/StoreService.h"
#include "game/autoplay/AutoplayBot.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/UpgradeScreen.h"
#include "game/mining/Miner.h"
#include "tests/game/mining/ContentWorld.h"

namespace {

using Orvane::CurrencyManager;

const nlohmann::json kShopScene =
    mining_test::HudScene({}, {{{"name", "UpgradeScreen"}, {"template", "templates/UpgradeScreen.json"}}});

struct ShopWorld : ::testing::Test, mining_test::ContentWorld {
  Orvane::AutoplayBot* bot = nullptr;
  engine::Object* panel = nullptr;

  void Open(double coins) {
    ASSERT_TRUE(Load("Shop", kShopScene)) << ::testing::PrintToString(errors);
    CurrencyManager::SetCurrency(coins);
    panel = world.Find("UpgradeScreen/Panel");
    bot = static_cast<Orvane::AutoplayBot*>(
        world.CreateObject("Autoplay")->AddComponent(*engine::ComponentRegistry::Find("AutoplayBot")));
  }
  static int Level(const char* type) { return engine::Store().GetInt(std::string("UpgradeLevel:") + type, 0); }
};

TEST_F(ShopWorld, TheBotBuysWhatTheCoinsCoverByTappingAndClosesTheScreen) {
  Open(20);
  int opened = 0;
  for (int i = 0; i < 200; ++i) {
    const bool was = panel->ActiveSelf();
    Frame();
    opened += !was && panel->ActiveSelf() ? 1 : 0;
  }
  EXPECT_EQ(opened, 1) << "opened once for both purchases";
  EXPECT_FALSE(panel->ActiveSelf()) << "closed once nothing more is affordable";
  EXPECT_EQ(Level("Power"), 1) << "9 coins; the next level's 19 are not covered by the 11 left";
  EXPECT_EQ(Level("MoveSpeed"), 1) << "8 coins";
  EXPECT_EQ(Level("Capacity"), 0) << "15 coins: not covered by the 3 left";
  EXPECT_EQ(CurrencyManager::Currency(), 3);
  EXPECT_EQ(bot->UpgradeTaps(), 2);
  EXPECT_EQ(world.Find("Player")->GetComponent<Orvane::Miner>()->damage, 2.0);
}

TEST_F(ShopWorld, WithoutCoinsForAnyLevelTheBotLeavesTheScreenClosed) {
  Open(7);
  for (int i = 0; i < 120; ++i) {
    Frame();
    ASSERT_FALSE(panel->ActiveSelf()) << "frame " << i;
  }
  EXPECT_EQ(bot->UpgradeTaps(), 0);
  EXPECT_EQ(CurrencyManager::Currency(), 7);
}

}  // namespace
