#include "game/flow/GoalRules.h"

#include <array>

namespace Orvane {
namespace {

using S = GoalState;
using K = GoalKind;

bool Free(const S& s) { return s.tutorialStep < 0 || s.tutorialStep > TutorialStep::UpgradeHammer; }
bool Waits(const S& s) { return !Free(s) && TutorialWait::Missing(s.tutorialStep, s.wallet).has_value(); }
template <int Step>
bool At(const S& s) {
  return s.tutorialStep == Step && !Waits(s);
}
template <int Step>
bool WaitsAt(const S& s) {
  return s.tutorialStep == Step && Waits(s);
}
bool FirstSteps(const S& s) { return At<0>(s) || At<1>(s); }
bool SellForHammer(const S& s) { return WaitsAt<TutorialStep::UpgradeHammer>(s) && s.wallet.gold >= 1.0; }
bool RideToStation(const S& s) { return At<4>(s) && s.riding; }
// The free play's errands serve the ride to the first station on foot too (the rail has to reach
// it), and a step whose wait has no place to lead to (no gold left to mine for the upgrade).
bool Errands(const S& s) { return Free(s) || (s.tutorialStep == 4 && !s.riding) || Waits(s); }
bool RidingFree(const S& s) { return Free(s) && s.riding; }
bool RideDue(const S& s) { return Errands(s) && !s.riding && (s.station || s.railComplete); }
bool CanUpgrade(const S& s) { return Free(s) && s.cheapestUpgrade && s.wallet.coins >= *s.cheapestUpgrade; }
bool CanSell(const S& s) { return Free(s) && s.wallet.gold >= 1.0; }
bool CanPay(const S& s) {
  return Errands(s) && s.wallet.frontierRemaining && s.wallet.iron >= *s.wallet.frontierRemaining;
}

struct Rule {
  GoalKind kind;
  bool (*applies)(const S&);
  std::optional<GoalPlace> S::*place;  // null: the goal is no place (nothing to lead to)
};

constexpr std::array kRules{
    // The tutorial, while its step cannot be done yet: where what it waits for is got.
    Rule{K::Ore, WaitsAt<TutorialStep::BuildRails>, &S::ironOre},
    Rule{K::GoldOre, WaitsAt<TutorialStep::SellGold>, &S::goldOre},
    Rule{K::BuyerWagon, SellForHammer, &S::buyer},
    Rule{K::GoldOre, WaitsAt<TutorialStep::UpgradeHammer>, &S::goldOre},
    // The tutorial's own targets: its arrows where it shows one, else the place itself.
    Rule{K::Ore, FirstSteps, &S::tutorialArrow},
    Rule{K::Ore, FirstSteps, &S::ore},
    Rule{K::Frontier, At<2>, &S::tutorialArrow},
    Rule{K::Frontier, At<2>, &S::frontier},
    Rule{K::Train, At<3>, &S::tutorialArrow},
    Rule{K::Train, At<3>, &S::train},
    Rule{K::Station, RideToStation, &S::tutorialArrow},
    Rule{K::Station, RideToStation, &S::station},
    Rule{K::TutorialBlock, At<5>, &S::tutorialBlock},
    Rule{K::BuyerWagon, At<6>, &S::buyer},
    Rule{K::UpgradeWagon, At<7>, &S::upgrades},
    // Free play (and the ride to the first station on foot: the rail has to reach it first).
    Rule{K::Station, RidingFree, &S::station},
    Rule{K::None, RidingFree, nullptr},
    Rule{K::UpgradeWagon, CanUpgrade, &S::upgrades},
    Rule{K::BuyerWagon, CanSell, &S::buyer},
    Rule{K::Train, RideDue, &S::train},
    Rule{K::Frontier, CanPay, &S::frontier},
    Rule{K::Ore, Errands, &S::ore},
    Rule{K::Frontier, Errands, &S::frontier},
};

}  // namespace

std::string_view GoalKindName(GoalKind kind) {
  static constexpr std::array<std::string_view, 9> kNames{"None",  "Ore",     "GoldOre",    "TutorialBlock", "Frontier",
                                                          "Train", "Station", "BuyerWagon", "UpgradeWagon"};
  return kNames[static_cast<std::size_t>(kind)];
}

Goal GoalRules::Pick(const GoalState& state) {
  for (const Rule& rule : kRules) {
    if (!rule.applies(state)) continue;
    if (!rule.place) return {rule.kind, {}};
    if (const std::optional<GoalPlace>& place = state.*rule.place) return {rule.kind, *place};
  }
  return {};
}

}  // namespace Orvane
