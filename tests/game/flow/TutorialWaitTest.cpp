// What each tutorial step needs before it can be done: the hint waits while it is short.
#include "game/flow/TutorialWait.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using Orvane::TutorialWait;
using C = TutorialWait::Currency;

TEST(TutorialWait, AStepWaitsForWhatItAsksToSpendAndNoOtherDoes) {
  struct Case {
    const char* what;
    int step;
    TutorialWait::Wallet wallet;
    std::optional<TutorialWait::Need> need;
  };
  // The base wallet owes 2 iron on the frontier and faces a hammer price of 25. The amounts held
  // stay at their defaults, which the cases below expect to count as zero.
  TutorialWait::Wallet broke;
  broke.frontierRemaining = 2.0;
  broke.hammerPrice = 25.0;
  auto with = [&](double iron, double gold, double coins) {
    TutorialWait::Wallet w = broke;
    w.iron = iron;
    w.gold = gold;
    w.coins = coins;
    return w;
  };
  // Both hold nothing, so no need can be met by having enough. An empty price has to be what
  // removes it: nothing is left to buy, so nothing is short.
  TutorialWait::Wallet paidRail = with(0, 0, 0), maxed = with(0, 0, 0);
  paidRail.frontierRemaining.reset();
  maxed.hammerPrice.reset();
  // The same 1 iron is short by 1 while 2 remain to be paid, but covers a remainder of 1, so the
  // need is measured against what is left and not the full price.
  TutorialWait::Wallet half = with(1, 0, 0);
  half.frontierRemaining = 1.0;  // half the frontier segment paid already
  const std::vector<Case> cases{
      {"rail, no iron", 2, broke, TutorialWait::Need{C::Iron, 2}},
      {"rail, some iron", 2, with(1, 0, 0), TutorialWait::Need{C::Iron, 1}},
      {"rail, the frontier's price", 2, with(2, 0, 0), std::nullopt},
      {"rail, what is left of a half-paid segment", 2, half, std::nullopt},
      {"rail, none left to pay", 2, paidRail, std::nullopt},
      {"sale, no gold", 6, with(5, 0, 0), TutorialWait::Need{C::Gold, 1}},
      {"sale, a piece of gold", 6, with(0, 1, 0), std::nullopt},
      {"hammer, coins short", 7, with(0, 0, 10), TutorialWait::Need{C::Coins, 15}},
      {"hammer, a fraction short still needs a whole coin", 7, with(0, 0, 24.5), TutorialWait::Need{C::Coins, 1}},
      {"hammer, the price", 7, with(0, 0, 25), std::nullopt},
      {"hammer, maxed out", 7, maxed, std::nullopt},
      {"mining asks for nothing", 1, broke, std::nullopt},
      {"boarding asks for nothing", 3, broke, std::nullopt},
      {"hitting the block asks for nothing", 5, broke, std::nullopt},
      {"over", 8, broke, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<TutorialWait::Need> need = TutorialWait::Missing(c.step, c.wallet);
    // A fatal check, because the lines below read c.need whenever need is set, and reading an
    // empty optional is undefined.
    ASSERT_EQ(need.has_value(), c.need.has_value());
    if (!need) continue;
    EXPECT_EQ(need->currency, c.need->currency);
    EXPECT_EQ(need->missing, c.need->missing);
  }
}

// No wallet is returned at all, since one full of zeros would read as short of gold at step 6.
TEST(TutorialWait, WithoutACurrencyManagerThereIsNothingToJudgeBy) { EXPECT_FALSE(TutorialWait::Read().has_value()); }

}  // namespace
