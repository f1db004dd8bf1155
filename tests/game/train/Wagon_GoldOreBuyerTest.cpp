#include "game/train/Wagon_GoldOreBuyer.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "SpecialWagonFixture.h"
#include "game/economy/CurrencyHUD.h"
#include "game/economy/CurrencyUIFlyingCoins.h"
#include "game/mining/CollectableOre.h"

namespace {

using Orvane::CurrencyManager;
using Orvane::Wagon_GoldOreBuyer;
using Orvane::CoinUI::CurrencyHUD;
using Orvane::CoinUI::CurrencyUIFlyingCoins;
using wagon_test::WagonWorld;

nlohmann::json Buyer(bool active, bool mustBecomeActive = false) {
  return {{"type", "Wagon_GoldOreBuyer"},
          {"goldOrePrice", 5},
          {"isActive", active},
          {"mustBecomeActive", mustBecomeActive},
          {"buyOresEvent", {{"calls", {{{"target", "Wagon/Marker"}, {"operation", "SetInactive"}}}}}}};
}

int PiecesInWagon(const WagonWorld& w) {
  std::vector<Orvane::CollectableOre*> pieces;
  w.Find("Wagon").GetComponentsInChildren(pieces);
  return static_cast<int>(pieces.size());
}

TEST(Wagon_GoldOreBuyer, StepsUpToTheBuyerSellAllTheGoldCarriedOrNothingAtAll) {
  struct Case {
    const char* what;
    bool active;
    int gold;
    double coins;  // paid
    int pieces;    // flying into the wagon: up to ten, whatever the amount
  };
  for (const Case& c :
       {Case{"no gold", true, 0, 0, 0}, Case{"some gold", true, 7, 35, 10},
        Case{"more gold than pieces fly", true, 23, 115, 10}, Case{"a wagon not yet shown", false, 7, 0, 0}}) {
    SCOPED_TRACE(c.what);
    WagonWorld w;
    ASSERT_TRUE(w.Build(Buyer(c.active))) << (w.errors.empty() ? "" : w.errors[0]);
    int bought = 0;
    engine::ScopedConnection sold = Wagon_GoldOreBuyer::OnOreBought.Add([&] { ++bought; });
    CurrencyManager::AddCurrency(c.gold, "Gold");
    w.miner().AddToBackpack("Gold", c.gold);
    w.Enter();
    const bool sale = c.coins > 0;
    EXPECT_EQ(bought, sale ? 1 : 0);
    EXPECT_EQ(CurrencyManager::GetCurrencyValue(), c.coins);
    EXPECT_EQ(CurrencyManager::GetCurrencyValue("Gold"), sale ? 0.0 : c.gold);
    EXPECT_EQ(w.miner().BackpackCount("Gold"), sale ? 0 : c.gold);
    EXPECT_EQ(PiecesInWagon(w), c.pieces);
    EXPECT_EQ(w.Find("Wagon/Marker").ActiveSelf(), !sale) << "buyOresEvent runs after a sale only";
    w.Seconds(Wagon_GoldOreBuyer::kPieceJumpTime + 10 * Wagon_GoldOreBuyer::kPieceStagger + 0.1);
    EXPECT_EQ(PiecesInWagon(w), 0) << "every piece is hidden when its jump ends";
    w.Exit();
    w.Enter();  // nothing left to sell
    EXPECT_EQ(bought, sale ? 1 : 0);
  }
}

// A sale's coins are the player's (and saved) at once, and they fly: a stream of one coin a unit
// from the wagon to the coin counter, which counts them in as they arrive rather than at the
// moment of the sale, with "+coins" beside it.
TEST(Wagon_GoldOreBuyer, ASaleStreamsItsCoinsToTheCounterWhichCountsThemInAsTheyArrive) {
  WagonWorld w;
  ASSERT_TRUE(w.Build(Buyer(true), {{{"name", "Hud"}, {"template", "templates/Hud.json"}}}))
      << (w.errors.empty() ? "" : w.errors[0]);
  const CurrencyHUD* counter = CurrencyHUD::Find(CurrencyManager::DefaultCurrencyName);
  ASSERT_NE(counter, nullptr);
  ASSERT_TRUE(counter->gainText);
  CurrencyManager::AddCurrency(7, "Gold");
  w.miner().AddToBackpack("Gold", 7);
  w.Enter();
  EXPECT_EQ(CurrencyManager::GetCurrencyValue(), 35.0);
  const CurrencyUIFlyingCoins* stream = CurrencyUIFlyingCoins::Instance();
  ASSERT_NE(stream, nullptr);
  EXPECT_TRUE(stream->Streaming());
  const float arrival = stream->Lifetime();
  ASSERT_GT(arrival, 0.2f);
  w.Seconds(arrival - 0.1);
  EXPECT_EQ(counter->currencyText->GetText(), "0") << "the coins are still on their way";
  EXPECT_FALSE(counter->gainText->GetObject().ActiveSelf());
  w.Seconds(0.2);
  EXPECT_TRUE(counter->gainText->GetObject().ActiveSelf());
  EXPECT_EQ(counter->gainText->GetText(), "+35");
  w.Seconds(std::max(stream->EmissionTime(), counter->animationTime) + 0.1);
  EXPECT_EQ(counter->currencyText->GetText(), "35");
  EXPECT_EQ(stream->Emitted(), 35) << "a coin a unit";
}

// The body's renderer comes into view on the first frame; a wagon that must become active grows
// in 0.3 s later over 1 s, and only then gets an interaction area (no collider at zero scale).
TEST(Wagon_GoldOreBuyer, GrowsIntoViewShortlyAfterItIsFirstSeenOnceItMustBecomeActive) {
  WagonWorld w;
  ASSERT_TRUE(w.Build(Buyer(false, true)));
  EXPECT_EQ(w.Scale(), 0.0f);
  EXPECT_FALSE(w.Find("Wagon/Area").ActiveSelf());
  w.Seconds(0.25);
  EXPECT_EQ(w.Scale(), 0.0f);
  w.Seconds(0.1 + 0.5);
  EXPECT_GT(w.Scale(), 0.0f);
  EXPECT_LT(w.Scale(), 1.5f);
  w.Seconds(0.6);
  EXPECT_NEAR(w.Scale(), 1.0f, 1e-4f);
  EXPECT_TRUE(w.Find("Wagon/Area").ActiveSelf());
  EXPECT_TRUE(w.wagon<Wagon_GoldOreBuyer>().isActive);
}

TEST(Wagon_GoldOreBuyer, TheUnlockWaitsForTheNextComingIntoViewAfterItIsOrdered) {
  WagonWorld w;
  ASSERT_TRUE(w.Build(Buyer(false, false)));
  w.Seconds(0.5);
  w.wagon<Wagon_GoldOreBuyer>().MustBecomeActive();
  w.Seconds(2.0);
  EXPECT_EQ(w.Scale(), 0.0f) << "already on screen: no new coming into view";
  w.LookAway(true);
  w.Seconds(0.1);
  w.LookAway(false);
  w.Seconds(0.3 + 1.1);
  EXPECT_NEAR(w.Scale(), 1.0f, 1e-4f);
}

}  // namespace
