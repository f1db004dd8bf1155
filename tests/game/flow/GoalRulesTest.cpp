// The pointer's rules: from what the game holds, which goal comes next and where it is.
#include "game/flow/GoalRules.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Orvane::GoalKind;
using Orvane::GoalPlace;
using Orvane::GoalRules;
using Orvane::GoalState;
using K = GoalKind;

// Every place known, each at its own x (so a goal's point names the place it came from); nothing
// in the pockets; the frontier owes 2 iron, the hammer costs 25 coins, the cheapest upgrade 20.
GoalState Everything() {
  // The tutorial step, riding, railComplete, the station and the amounts held keep their defaults.
  // The after-tutorial cases set no step, so the default one has to count as past the tutorial. A
  // case that needs a station adds it at x 7, the number left free here.
  GoalState s;
  auto at = [](float x) { return GoalPlace{{x, 0.0f, 0.0f}}; };
  s.ore = at(1);
  s.ironOre = at(2);
  s.goldOre = at(3);
  s.tutorialBlock = at(4);
  s.frontier = at(5);
  s.train = at(6);
  s.buyer = at(8);
  s.upgrades = at(9);
  s.wallet.frontierRemaining = 2.0;
  s.wallet.hammerPrice = 25.0;
  // Less than the hammer's 25, so 20 coins tell the two prices apart: they are enough for an
  // upgrade after the tutorial but would not pay for the hammer.
  s.cheapestUpgrade = 20.0;
  return s;
}

// A change to Everything(), the goal's kind and the x of the place it leads to.
struct Case {
  const char* what;
  // Edits a fresh Everything() in place, so a case lists just what differs and sees no other
  // case's changes.
  std::function<void(GoalState&)> set;
  GoalKind kind;
  float x;
};

// The checks are EXPECTs, so a wrong case does not hide the ones after it; the trace tells which
// one failed.
void Check(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GoalState s = Everything();
    c.set(s);
    const Orvane::Goal goal = GoalRules::Pick(s);
    EXPECT_EQ(Orvane::GoalKindName(goal.kind), Orvane::GoalKindName(c.kind));
    EXPECT_EQ(goal.place.point.x, c.x);
  }
}

TEST(GoalRules, TheTutorialsStepLeadsAndWhileItCannotBeDoneWhatItWaitsFor) {
  const std::vector<Case> cases{
      {"move", [](GoalState& s) { s.tutorialStep = 0; }, K::Ore, 1},
      {"mine: the tutorial's arrow",
       [](GoalState& s) {
         // No place in Everything() has x 10, so the goal can only have come from the arrow,
         // although ore is known at 1.
         s.tutorialStep = 1;
         s.tutorialArrow = GoalPlace{{10, 0, 0}, nullptr, true};
       },
       K::Ore, 10},
      {"rail with no iron: iron ore", [](GoalState& s) { s.tutorialStep = 2; }, K::Ore, 2},
      {"rail with the price: the frontier",
       [](GoalState& s) {
         // 2 iron against 2.0 owed: the exact price is enough. With none held, the case before
         // leads to the iron ore at 2, not to the nearest ore at 1.
         s.tutorialStep = 2;
         s.wallet.iron = 2;
       },
       K::Frontier, 5},
      {"board", [](GoalState& s) { s.tutorialStep = 3; }, K::Train, 6},
      {"ride, aboard",
       [](GoalState& s) {
         s.tutorialStep = 4;
         s.riding = true;
         s.station = GoalPlace{{7, 0, 0}};
       },
       K::Station, 7},
      {"ride, on foot, the rail short of the station, no iron", [](GoalState& s) { s.tutorialStep = 4; }, K::Ore, 1},
      {"ride, on foot, the rail short, iron for it",
       [](GoalState& s) {
         // Unlike in step 2, having no iron here leads to the ore at 1; 3 iron against 2 owed
         // turns the goal to the frontier.
         s.tutorialStep = 4;
         s.wallet.iron = 3;
       },
       K::Frontier, 5},
      {"ride, on foot, the rail reaching the station",
       [](GoalState& s) {
         // A known station is how the state says that the rail reaches one. On foot that leads to
         // the train; aboard, as above, to the station itself.
         s.tutorialStep = 4;
         s.station = GoalPlace{{7, 0, 0}};
       },
       K::Train, 6},
      {"hit the block", [](GoalState& s) { s.tutorialStep = 5; }, K::TutorialBlock, 4},
      {"sell with no gold: gold ore", [](GoalState& s) { s.tutorialStep = 6; }, K::GoldOre, 3},
      {"sell with gold",
       [](GoalState& s) {
         s.tutorialStep = 6;
         s.wallet.gold = 1;
       },
       K::BuyerWagon, 8},
      {"upgrade, coins and gold short: gold ore", [](GoalState& s) { s.tutorialStep = 7; }, K::GoldOre, 3},
      {"upgrade, coins short, gold to sell",
       [](GoalState& s) {
         s.tutorialStep = 7;
         s.wallet.gold = 3;
       },
       K::BuyerWagon, 8},
      {"upgrade, coins short, no gold anywhere: the errands",
       [](GoalState& s) {
         // With no gold to sell and no gold ore to dig, the step cannot move on, so the choice
         // falls back to the order used after the tutorial, where a reached station means the
         // train.
         s.tutorialStep = 7;
         s.goldOre.reset();
         s.station = GoalPlace{{7, 0, 0}};
       },
       K::Train, 6},
      {"upgrade with the price",
       [](GoalState& s) {
         s.tutorialStep = 7;
         s.wallet.coins = 25;
       },
       K::UpgradeWagon, 9},
  };
  Check(cases);
}

TEST(GoalRules, AfterTheTutorialTheNextUsefulThing) {
  const std::vector<Case> cases{
      {"nothing in the pockets: the nearest ore", [](GoalState&) {}, K::Ore, 1},
      {"iron that covers the frontier", [](GoalState& s) { s.wallet.iron = 2; }, K::Frontier, 5},
      {"iron short of the frontier", [](GoalState& s) { s.wallet.iron = 1; }, K::Ore, 1},
      {"gold to sell", [](GoalState& s) { s.wallet.gold = 1; }, K::BuyerWagon, 8},
      {"coins that cover an upgrade, and gold",
       [](GoalState& s) {
         // Buying goes before selling: 20 coins meet the cheapest upgrade exactly, while the 4
         // gold alone would lead to the buyer.
         s.wallet.coins = 20;
         s.wallet.gold = 4;
       },
       K::UpgradeWagon, 9},
      {"coins, but no upgrade wagon on the train",
       [](GoalState& s) {
         s.wallet.coins = 20;
         s.upgrades.reset();
       },
       K::Ore, 1},
      {"everything bought",
       [](GoalState& s) {
         s.cheapestUpgrade.reset();
         s.wallet.coins = 500;
       },
       K::Ore, 1},
      {"the rail reaches a station not visited yet",
       [](GoalState& s) {
         // The 2 iron would cover the frontier, so this shows that the train to an unvisited
         // station goes first.
         s.station = GoalPlace{{7, 0, 0}};
         s.wallet.iron = 2;
       },
       K::Train, 6},
      {"the zone's rail all built", [](GoalState& s) { s.railComplete = true; }, K::Train, 6},
      {"riding towards a station",
       [](GoalState& s) {
         s.riding = true;
         s.station = GoalPlace{{7, 0, 0}};
       },
       K::Station, 7},
      {"riding, no station ahead: nothing to do", [](GoalState& s) { s.riding = true; }, K::None, 0},
      {"no ore left anywhere: the rail anyway",
       [](GoalState& s) {
         // 1 iron is short of the 2 owed, which normally means ore. With that place gone the
         // frontier is still named; the iron and gold ore places stay set but do not count here.
         s.ore.reset();
         s.wallet.iron = 1;
       },
       K::Frontier, 5},
      {"nothing known", [](GoalState& s) { s = GoalState{}; }, K::None, 0},
  };
  Check(cases);
}

}  // namespace
