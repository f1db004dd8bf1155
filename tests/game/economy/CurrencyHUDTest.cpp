// The counters: counting to each announced amount over time with a pop, cut-offs, their own
// currency only, and writing at once when there is nothing to animate.
#include "game/economy/CurrencyHUD.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/store/StoreService.h"
#include "game/economy/CurrencyManager.h"
#include "game/flow/BasicLevelManager.h"
#include "tests/game/economy/EconomyWorld.h"

using Orvane::CurrencyManager;
using Orvane::CoinUI::CurrencyHUD;

namespace {

// EconomyWorld supplies the scene, the Element helper and RunFor. Tests change amounts through the
// static CurrencyManager calls and read back what the counter's text and scale show.
struct CurrencyHUDTest : ::testing::Test, test::EconomyWorld {
  // The callback fills in the local hud by reference, and the currency name and count length are
  // set there, ahead of the first Step. An empty currency gives an object named just "Counter".
  CurrencyHUD* Counter(const std::string& currency, float animationTime = 1.0f) {
    CurrencyHUD* hud = nullptr;
    Element(currency + "Counter", [&](engine::Object& o) {
      o.AddComponent<engine::Text>();
      hud = o.AddComponent<CurrencyHUD>();
      hud->currencyName = currency;
      hud->animationTime = animationTime;
    });
    world.Step();  // the first frame writes the current amount
    return hud;
  }
  static const std::string& Shown(const CurrencyHUD* hud) { return hud->currencyText->GetText(); }
  static float Scale(const CurrencyHUD* hud) { return hud->GetTransform().LocalScale().x; }
};

TEST_F(CurrencyHUDTest, CountsInWholeNumbersPopsInTheFirstBeatAndEndsOnTheNewAmount) {
  CurrencyManager::SetCurrency(100);
  CurrencyHUD* coins = Counter("Default");
  ASSERT_EQ(Shown(coins), "100");
  CurrencyManager::AddCurrency(50);
  std::vector<int> shown;
  float biggest = 0.0f, biggestAt = 0.0f, scaleAfterPop = 0.0f;
  // Runs 1.2 s against a count of 1 s, so the last samples fall after the end of the count.
  for (float t = 0.0f; t < 1.2f; t += world.Clock().deltaTime) {
    world.Step();
    shown.push_back(std::stoi(Shown(coins)));
    // std::stoi stops at the first character that is not a digit, so "120.5" would read as 120.
    // Turning the number back into text and comparing catches such a fraction.
    ASSERT_EQ(std::to_string(shown.back()), Shown(coins)) << "whole numbers only";
    // t advances after the sample, so biggestAt lags the elapsed time by one frame: the sample
    // after the first step is logged at 0.
    if (Scale(coins) > biggest) biggest = Scale(coins), biggestAt = t;
    // Starts from 0 and keeps the maximum, so the exact 1.0 expected below means that no sample
    // after 0.32 s was still enlarged.
    if (t > 0.32f) scaleAfterPop = std::max(scaleAfterPop, Scale(coins));
  }
  EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
  EXPECT_GE(shown.front(), 100);
  EXPECT_LT(shown[shown.size() / 3], 150) << "still counting a third of the way in";
  EXPECT_EQ(shown.back(), 150);
  EXPECT_NEAR(biggest, 1.3f, 0.02f);
  EXPECT_NEAR(biggestAt, 0.15f, 0.02f);
  EXPECT_EQ(scaleAfterPop, 1.0f);
}

TEST_F(CurrencyHUDTest, AChangeDuringACountCutsItOffAndCountsOnFromTheAnnouncedOldAmount) {
  CurrencyManager::SetCurrency(100);
  CurrencyHUD* coins = Counter("Default");
  CurrencyManager::AddCurrency(50);
  RunFor(0.2);
  ASSERT_LT(std::stoi(Shown(coins)), 150);
  // The manager already holds 150 although the text is still below it, so this gain is announced
  // as 150 to 170. The lower bound in the loop fails if the new count starts from the number on
  // screen instead.
  CurrencyManager::AddCurrency(20);
  // 70 frames at 60 a second are about 1.17 s, enough for the full second of the new count.
  for (int frame = 0; frame < 70; ++frame) {
    world.Step();
    const int shown = std::stoi(Shown(coins));
    ASSERT_GE(shown, 150) << "frame " << frame;
    ASSERT_LE(shown, 170) << "frame " << frame;
  }
  EXPECT_EQ(Shown(coins), "170");
  EXPECT_EQ(Scale(coins), 1.0f);
}

TEST_F(CurrencyHUDTest, ACounterFollowsItsOwnCurrencyRoundedHalvesToEvenAndAbbreviated) {
  // With no animation time the text is written inside SetCurrency, so the checks below need no
  // Step.
  CurrencyHUD* coins = Counter("Default", 0.0f);
  CurrencyHUD* unnamed = Counter("", 0.0f);
  CurrencyHUD* gold = Counter("Gold", 0.0f);
  CurrencyManager::SetCurrency(12345);
  CurrencyManager::SetCurrency(4, "Iron");
  EXPECT_EQ(Shown(coins), "12.3K");
  EXPECT_EQ(Shown(unnamed), "12.3K") << "an empty name is the main currency";
  EXPECT_EQ(Shown(gold), "0") << "coins and iron leave gold alone";
  struct Case {
    double amount;
    const char* shown;
  };
  // Halves go to the even neighbour: 2.5 falls to 2 while 3.5 rises to 4. -0.5 must show as "0"
  // without a minus sign, and 1500 goes through the abbreviation.
  for (const Case& c : {Case{2.5, "2"}, Case{3.5, "4"}, Case{-0.5, "0"}, Case{-2.5, "-2"}, Case{1500, "1.5K"}}) {
    CurrencyManager::SetCurrency(c.amount, "Gold");
    EXPECT_EQ(Shown(gold), c.shown) << c.amount;
  }
}

TEST_F(CurrencyHUDTest, NothingToAnimateWritesTheNewAmountAtOnce) {
  CurrencyHUD* still = Counter("Iron", 0.0f);
  CurrencyHUD* hidden = Counter("Gold");
  // Gold keeps the default count of 1 s, so being inactive is what makes its text jump straight to
  // 40.
  hidden->GetObject().SetActive(false);
  CurrencyManager::SetCurrency(30, "Iron");
  CurrencyManager::SetCurrency(40, "Gold");
  EXPECT_EQ(Shown(still), "30") << "animationTime 0";
  EXPECT_EQ(Shown(hidden), "40") << "a switched-off counter";
  // Called directly, without an announcement: from 40 to 60 with a length of 0.
  hidden->AnimateChange(40, 60, 0.0f);
  EXPECT_EQ(Shown(hidden), "60") << "a count of no length";
}

TEST_F(CurrencyHUDTest, SwitchedOffMidCountItEndsOnTheAmountAtItsOwnSize) {
  CurrencyHUD* iron = Counter("Iron");
  CurrencyManager::SetCurrency(80, "Iron");
  // 0.1 s lies inside the pop, which peaks near 0.15 s, so the counter is caught both enlarged and
  // in mid-count.
  RunFor(0.1);
  ASSERT_GT(Scale(iron), 1.0f);
  // Both checks follow without a Step, so switching off must itself write the final text and
  // restore the scale.
  iron->GetObject().SetActive(false);
  EXPECT_EQ(Shown(iron), "80");
  EXPECT_EQ(Scale(iron), 1.0f);
}

TEST_F(CurrencyHUDTest, TheStartOfGameBroadcastCountsFromZeroUpToTheLoadedAmount) {
  // Stored before the new manager exists, because a manager reads saved amounts when it is
  // switched on. The fixture's own manager has to go first, as a second one would destroy itself.
  engine::Store().SetString("Currency-Gold", "40");
  engine::Object* m = world.Find("CurrencyManager");
  world.DestroyImmediate(m);
  world.Step();
  engine::Object* reloaded = world.CreateObject("CurrencyManager");
  // Kept inactive until startingCurrencies is set, so the manager loads Gold with its list in
  // place. The saved 40 then wins over the starting 0.
  reloaded->SetActive(false);
  reloaded->AddComponent<CurrencyManager>()->startingCurrencies = {{"Gold", 0}};
  reloaded->SetActive(true);
  // The counter has had its first frame here and shows the loaded amount, so a reading below 40
  // later on comes from the broadcast of 0 to 40.
  CurrencyHUD* gold = Counter("Gold");
  world.CreateObject("LevelManager")->AddComponent<Orvane::LevelManagement::BasicLevelManager>();
  world.Step();
  world.Step();
  EXPECT_LT(std::stoi(Shown(gold)), 40);
  RunFor(1.0);
  EXPECT_EQ(Shown(gold), "40");
}

}  // namespace
