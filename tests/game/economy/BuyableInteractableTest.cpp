// The pay-over-time area on its own: an object with an Interactable, a BuyableInteractable and a
// label, the currency manager holding some of the currency, stepped frame by frame.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/app/EngineWorld.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/economy/BuyableInteractable.h"
#include "game/economy/CurrencyManager.h"
#include "game/spine/Interactable.h"

namespace {

using Orvane::BuyableInteractable;
using Orvane::CurrencyManager;

// Puts one pay area in a running world and records what it reports: each change of the whole-unit
// price goes into `changes` as an old and new pair, and each completed purchase adds one to
// `bought`. The tests raise the presence events by hand, so no player or collider is needed.
struct AreaWorld {
  engine::EngineWorld world;
  BuyableInteractable* area = nullptr;
  Orvane::Interactable* presence = nullptr;
  engine::Text* label = nullptr;
  engine::Object* visuals = nullptr;
  std::vector<std::pair<double, double>> changes;
  int bought = 0;
  // Declared last, so they are destroyed first, while the world, the area and the members their
  // callbacks write to still exist.
  engine::ScopedConnection changed_, bought_;

  explicit AreaWorld(double owned, float interactionTime = 2.0f) {
    world.Scenes().CreateScene("Game");
    engine::Object* manager = world.CreateObject("CurrencyManager");
    // Switched off while its fields are filled in, so it comes alive with the starting iron
    // already set. The area below is built the same way.
    manager->SetActive(false);
    manager->AddComponent<CurrencyManager>()->startingCurrencies = {{"Iron", owned}};
    manager->SetActive(true);
    label = world.CreateObject("Label")->AddComponent<engine::Text>();
    engine::Object* o = world.CreateObject("Area");
    o->SetActive(false);
    presence = o->AddComponent<Orvane::Interactable>();
    area = o->AddComponent<BuyableInteractable>();
    area->currency = "Iron";
    area->interactionTime = interactionTime;
    area->textPrefix = "<sprite name=\"iron\"> ";
    area->textSufix = "!";
    area->text = label;
    visuals = world.CreateObject("Visuals", o);
    area->visualsObject = visuals;
    o->SetActive(true);
    changed_ = area->OnCurrentValueChanged.Add([this](double a, double b) { changes.emplace_back(a, b); });
    bought_ = area->OnBought.Add([this] { ++bought; });
  }
  void Frames(int n, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < n; ++i) world.Step(dt);
  }
  static double Iron() { return CurrencyManager::GetCurrencyValue("Iron"); }
};

TEST(BuyableInteractable, ThePriceLeavesInWholeUnitsOverTheInteractionTime) {
  // A frame's share is the full price times the frame's length over the interaction time: 10 / 60
  // / 2, about 0.083. After 111 frames 9.25 has gone, and the price on show has stepped down nine
  // times.
  AreaWorld w(100);
  w.area->SetValues(10, 10);
  w.presence->OnPlayerEnter.Raise();
  w.Frames(111);  // 1.85 s: 0.75 remains, shown as 1
  EXPECT_EQ(w.bought, 0);
  EXPECT_DOUBLE_EQ(w.Iron(), 91.0);
  w.Frames(9);  // 2 s
  EXPECT_DOUBLE_EQ(w.Iron(), 90.0);
  std::vector<std::pair<double, double>> expected;
  for (int i = 10; i > 0; --i) expected.emplace_back(i, i - 1);
  EXPECT_EQ(w.changes, expected);
  EXPECT_EQ(w.bought, 1);
  EXPECT_EQ(w.label->GetText(), "<sprite name=\"iron\"> 0!");
  w.Frames(120);
  EXPECT_EQ(w.bought, 1) << "raised once";
  EXPECT_DOUBLE_EQ(w.Iron(), 90.0);
}

// What a player holding `owned` pays into a price of 10 over 2 s, standing inside for 3 s.
struct AffordCase {
  const char* what;
  double owned;
  double start;  // remaining price given to SetValues
  double paid;
  double last;
  const char* label;
};

class BuyableInteractableAfford : public ::testing::TestWithParam<AffordCase> {};

TEST_P(BuyableInteractableAfford, PaysOnlyWhatTheCurrencyCovers) {
  const AffordCase& c = GetParam();
  AreaWorld w(c.owned);
  w.area->SetValues(c.start, 10);
  // Only the stay event is raised here, so it must count as being inside without an enter before
  // it.
  w.presence->OnPlayerStay.Raise();
  w.Frames(180);
  EXPECT_DOUBLE_EQ(c.owned - w.Iron(), c.paid);
  EXPECT_GE(w.Iron(), 0.0) << "never spent below zero";
  EXPECT_DOUBLE_EQ(w.area->lastValue, c.last);
  EXPECT_EQ(w.label->GetText(), std::string("<sprite name=\"iron\"> ") + c.label + "!");
  EXPECT_EQ(w.bought, c.last == 0.0 ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, BuyableInteractableAfford,
                         ::testing::Values(AffordCase{"plenty", 50, 10, 10, 0, "0"},
                                           AffordCase{"three of ten", 3, 10, 3, 7, "7"},
                                           AffordCase{"none", 0, 10, 0, 10, "10"},
                                           AffordCase{"less than one unit", 0.5, 10, 0, 10, "10"},
                                           AffordCase{"a half remaining rounds to even", 50, 4.5, 4, 0, "0"},
                                           AffordCase{"two and a half remaining", 1, 2.5, 1, 1, "1"}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(BuyableInteractable, ShortOfOneFramesShareItWaitsAndResumesWhenTopped) {
  AreaWorld w(3);
  w.area->SetValues(10, 10);
  w.presence->OnPlayerEnter.Raise();
  w.Frames(180);
  // The third unit goes when the remaining price first rounds to 7, at about 7.42 after 31 frames.
  // The iron is then at zero and can't cover another share, so the price stops there, between 7
  // and 7.5.
  EXPECT_LT(w.area->currentValue, 7.5);
  EXPECT_GT(w.area->currentValue, 7.0);
  EXPECT_DOUBLE_EQ(w.Iron(), 0.0);
  CurrencyManager::AddCurrency(20, "Iron");
  w.Frames(180);
  // Of the 3 + 20 iron the whole price takes 10. The wait in between neither charges twice nor
  // loses what was already paid.
  EXPECT_DOUBLE_EQ(w.Iron(), 13.0);
  EXPECT_EQ(w.bought, 1);
}

TEST(BuyableInteractable, AWholeUnitMoreThanAFractionalAmountWaitsForTheRest) {
  // 1.5 covers every frame's share but only one whole unit: the second unit waits for a top-up.
  AreaWorld w(1.5);
  // The first unit leaves once the remaining price drops below 9.5, taking the iron from 1.5 to
  // 0.5. The step from 9 to 8 then needs a full unit.
  w.area->SetValues(10, 10);
  w.presence->OnPlayerEnter.Raise();
  w.Frames(120);
  EXPECT_DOUBLE_EQ(w.Iron(), 0.5);
  EXPECT_DOUBLE_EQ(w.area->lastValue, 9.0);
  EXPECT_EQ(w.changes, (std::vector<std::pair<double, double>>{{10, 9}}));
  CurrencyManager::AddCurrency(0.5, "Iron");
  w.Frames(12);
  EXPECT_DOUBLE_EQ(w.Iron(), 0.0);
  EXPECT_DOUBLE_EQ(w.area->lastValue, 8.0);
}

TEST(BuyableInteractable, LeavingFreezesThePriceAndComingBackContinues) {
  AreaWorld w(100);
  w.area->SetValues(10, 10);
  w.presence->OnPlayerEnter.Raise();
  while (w.area->lastValue > 5.0) w.Frames(1);
  w.presence->OnPlayerExit.Raise();
  // The exact remainder, fraction included, is compared after the pause, so rounding it on leaving
  // would fail the test.
  const double frozen = w.area->currentValue;
  w.Frames(120);
  EXPECT_DOUBLE_EQ(w.area->currentValue, frozen);
  EXPECT_DOUBLE_EQ(w.Iron(), 95.0);
  w.presence->OnPlayerEnter.Raise();
  // The full price takes 120 frames, so this is more than enough for the half that is left.
  w.Frames(121);
  EXPECT_DOUBLE_EQ(w.Iron(), 90.0);
  EXPECT_EQ(w.bought, 1);
}

TEST(BuyableInteractable, AFrameLongerThanTheRestSpendsItAllAtOnce) {
  AreaWorld w(100);
  w.area->SetValues(3, 10);
  w.presence->OnPlayerEnter.Raise();
  w.Frames(1, 1.0f);  // a share of 5 against 3 remaining
  EXPECT_DOUBLE_EQ(w.Iron(), 97.0);
  // One change covers all three units, not one for each, and the share is cut to what remains, so
  // the price ends at 0 and not at -2.
  EXPECT_EQ(w.changes, (std::vector<std::pair<double, double>>{{3, 0}}));
  EXPECT_EQ(w.bought, 1);
  EXPECT_DOUBLE_EQ(w.area->currentValue, 0.0);
}

TEST(BuyableInteractable, AnInactiveAreaHidesItsVisualsPaysNothingButKeepsTrackOfThePlayer) {
  AreaWorld w(100);
  w.area->SetValues(10, 10);
  w.area->IsActive(false);
  EXPECT_FALSE(w.visuals->ActiveSelf());
  // The player enters while the area is inactive, and no second enter is raised after it is
  // switched back on. Payment can only start then if the area remembered the player.
  w.presence->OnPlayerEnter.Raise();
  w.Frames(150);
  EXPECT_DOUBLE_EQ(w.Iron(), 100.0);
  EXPECT_TRUE(w.area->isPlayerInside);
  w.area->IsActive(true);
  EXPECT_TRUE(w.visuals->ActiveSelf());
  w.Frames(125);
  EXPECT_DOUBLE_EQ(w.Iron(), 90.0);
}

TEST(BuyableInteractable, NoPriceOrNoTimePaysNothing) {
  // The share is worked out from the full price and the time, so a zero or negative value of
  // either must stop payment, even with 10 remaining and plenty of iron. With 10 over 2 s these 60
  // frames would have taken five.
  for (const auto& [max, time] : std::vector<std::pair<double, float>>{{0, 2}, {-5, 2}, {10, 0}, {10, -1}}) {
    AreaWorld w(100, time);
    w.area->SetValues(10, max);
    w.presence->OnPlayerEnter.Raise();
    w.Frames(60);
    EXPECT_DOUBLE_EQ(w.Iron(), 100.0) << max << " over " << time;
    EXPECT_EQ(w.bought, 0);
  }
}

}  // namespace
