// The upgrade elements: what a level reads, buying at the price, short of it and at the last
// level, and the buy button following the coins.
#include "game/economy/UpgradeUIElement.h"

#include <gtest/gtest.h>

#include <string>

#include "game/economy/CurrencyManager.h"
#include "tests/game/economy/UpgradeWorld.h"

using Orvane::CurrencyManager;

namespace {

// Expected prices are written as this tag plus the number. The maximum reads as a bare "MAX"
// without it.
const std::string kCoin = "<sprite name=\"COIN\"> ";

struct UpgradeUIElementTest : ::testing::Test, test::UpgradeWorld {
  // Opens a screen with the hammer alone, so its element is elements[0]. The level is stored
  // before the first step, because that frame reads and announces it. That announcement is still
  // in `announced` when this returns.
  Orvane::UpgradeUIElement* Open(int storedLevel, double coins) {
    Store("Power", storedLevel);
    CurrencyManager::SetCurrency(coins);
    Screen({&hammer});
    world.Step();
    screen->Show();
    return elements[0];
  }
  static std::string Description(const Orvane::UpgradeUIElement* e) { return e->DescriptionText->GetText(); }
  static std::string Price(const Orvane::UpgradeUIElement* e) { return e->ButtonText->GetText(); }
  static bool Enabled(const Orvane::UpgradeUIElement* e) { return e->BuyButton->interactable; }
};

// One stored level and what its element should read when opened with 1000 coins.
struct LevelCase {
  int level;
  std::string description, price;
  bool enabled;  // with 1000 coins
};

class UpgradeUIElementLevels : public UpgradeUIElementTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(UpgradeUIElementLevels, ShowsTheCurrentAndNextValueAndThePriceOrTheMaximum) {
  const LevelCase& c = GetParam();
  Orvane::UpgradeUIElement* e = Open(c.level, 1000);
  EXPECT_EQ(Description(e), c.description);
  EXPECT_EQ(Price(e), c.price);
  EXPECT_EQ(Enabled(e), c.enabled);
  EXPECT_EQ(e->currentLevel, c.level);
  // The last level has no next price, so currentPrice holds -1 instead of a cost.
  if (c.price == "MAX") {
    EXPECT_EQ(e->currentPrice, -1.0);
  }
}

// Level 2 shows damage 4 going to 7.5, and its price of 1500 reads "1.5K", which 1000 coins do not
// cover. Level 3 is the last, so the maxed-out text is used, with both of its #1 marks filled by
// 7.5.
INSTANTIATE_TEST_SUITE_P(UpgradeUIElement, UpgradeUIElementLevels,
                         ::testing::Values(LevelCase{0, "Hits 1 » 2 (1)", kCoin + "50", true},
                                           LevelCase{2, "Hits 4 » 7.5 (4)", kCoin + "1.5K", false},
                                           LevelCase{3, "Hits 7.5, 7.5", "MAX", false}));

TEST_F(UpgradeUIElementTest, TheTitleComesFromTheTableAndStaysAtTheMaximum) {
  // 5000 coins cover the 1500 for level 3, so one click reaches the maximum.
  Orvane::UpgradeUIElement* e = Open(2, 5000);
  EXPECT_EQ(e->TitleText->GetText(), "HAMMER");
  e->ButtonClick();
  EXPECT_EQ(Price(e), "MAX");
  EXPECT_EQ(e->TitleText->GetText(), "HAMMER");
}

// A click at a stored level with a given purse. Where nothing is bought, coinsAfter equals coins
// and priceAfter is the label from before the click.
struct BuyCase {
  const char* name;
  int storedLevel;
  double coins;
  bool buys;
  double coinsAfter;
  std::string priceAfter;
};

class UpgradeUIElementBuying : public UpgradeUIElementTest, public ::testing::WithParamInterface<BuyCase> {};

// Listeners hear of the purchase before the coins are taken and before the level is stored.
TEST_P(UpgradeUIElementBuying, AClickTheCoinsCoverAnnouncesStoresAndChargesOnce) {
  const BuyCase& c = GetParam();
  Orvane::UpgradeUIElement* e = Open(c.storedLevel, c.coins);
  // Drops the first frame's announcement of the stored level, so what is counted below comes from
  // the click alone.
  announced.clear();
  double coinsHeard = -1;
  int storedHeard = -1;
  // Samples the purse and the store from inside the announcement. In ExactlyThePrice it must hear
  // 50 coins and level 0, although both have changed once the click returns.
  engine::ScopedConnection l = Orvane::UpgradeScreen::OnUpgradeBought.Add([&](const Orvane::UpgradeTable&, int) {
    coinsHeard = CurrencyManager::Currency();
    storedHeard = Stored("Power");
  });
  e->ButtonClick();
  // A further frame gives a second charge or announcement the chance to show up.
  world.Step();
  EXPECT_EQ(CurrencyManager::Currency(), c.coinsAfter);
  EXPECT_EQ(Price(e), c.priceAfter);
  // ExactlyThePrice ends with 0 coins against a price of 200. At the last level the button stays
  // off even with a million coins.
  EXPECT_FALSE(Enabled(e)) << "the next level is not covered in any of these cases";
  if (c.buys) {
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(announced[0].first, &hammer);
    EXPECT_EQ(announced[0].second, c.storedLevel + 1);
    EXPECT_EQ(Stored("Power"), c.storedLevel + 1);
    EXPECT_EQ(coinsHeard, c.coins);
    EXPECT_EQ(storedHeard, c.storedLevel);
  } else {
    EXPECT_TRUE(announced.empty());
    EXPECT_EQ(Stored("Power"), c.storedLevel);
  }
}

INSTANTIATE_TEST_SUITE_P(UpgradeUIElement, UpgradeUIElementBuying,
                         ::testing::Values(BuyCase{"ExactlyThePrice", 0, 50, true, 0, kCoin + "200"},
                                           BuyCase{"OneCoinShort", 0, 49, false, 49, kCoin + "50"},
                                           BuyCase{"ToTheLastLevel", 2, 1500, true, 0, "MAX"},
                                           BuyCase{"AtTheLastLevel", 3, 1e6, false, 1e6, "MAX"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UpgradeUIElementTest, TheButtonFollowsTheCoinsWhileTheScreenIsOpen) {
  Orvane::UpgradeUIElement* e = Open(0, 60);
  ASSERT_TRUE(Enabled(e));
  // 60 - 11 leaves 49. No frame is stepped between a change of coins and its check, so the button
  // has to follow within the AddCurrency call itself.
  CurrencyManager::AddCurrency(-11);
  EXPECT_FALSE(Enabled(e)) << "49 coins for a price of 50";
  CurrencyManager::AddCurrency(1);
  EXPECT_TRUE(Enabled(e)) << "exactly the price";
  e->ButtonClick();
  EXPECT_FALSE(Enabled(e));
  // The purchase left 0 coins and raised the price to 200, so 200 more is again exactly enough.
  CurrencyManager::AddCurrency(200);
  EXPECT_TRUE(Enabled(e));
}

TEST_F(UpgradeUIElementTest, AClickThroughTheButtonBuysAndADisabledButtonSellsNothing) {
  Orvane::UpgradeUIElement* e = Open(0, 50);
  // Goes through the button widget instead of calling ButtonClick directly. The first click spends
  // all 50 coins, so the second meets a button that is switched off.
  e->BuyButton->Click();
  EXPECT_EQ(Stored("Power"), 1);
  EXPECT_EQ(CurrencyManager::Currency(), 0);
  e->BuyButton->Click();
  EXPECT_EQ(Stored("Power"), 1);
}

TEST_F(UpgradeUIElementTest, AnElementWithoutATableShowsAndSellsNothing) {
  CurrencyManager::SetCurrency(1000);
  Screen({});
  // Screen({}) makes no elements, so this one is added by hand under the panel before the first
  // frame.
  Orvane::UpgradeUIElement* bare = ElementFor(nullptr, *panel);
  world.Step();
  screen->Show();
  // Both calls are made directly, as no button state should matter here. With 1000 coins in the
  // purse, a lack of money cannot be why nothing is sold.
  bare->Setup(1);
  bare->ButtonClick();
  EXPECT_EQ(bare->ButtonText->GetText(), "");
  EXPECT_EQ(CurrencyManager::Currency(), 1000);
  EXPECT_TRUE(announced.empty());
}

TEST_F(UpgradeUIElementTest, AFloatSpeedReadsAsWritten) {
  Store("MoveSpeed", 0);
  Screen({&speed});
  world.Step();
  screen->Show();
  // The nearest float to 4.4 is about 4.4000001, and those extra digits must not reach the label.
  EXPECT_EQ(elements[0]->DescriptionText->GetText(), "4 » 4.4");
}

}  // namespace
