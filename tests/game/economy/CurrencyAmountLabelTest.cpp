/*
 * Checks a text label that follows one currency of the currency manager. Each label is given its
 * currency and picture before it is switched on; the test then changes amounts through the manager
 * and reads what the label wrote. The label writes on a change of its own currency, so it stays
 * empty until the first one.
 */
#include <gtest/gtest.h>

#include "engine/app/EngineWorld.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/economy/CurrencyAmountLabel.h"
#include "game/economy/CurrencyManager.h"

using Orvane::CurrencyAmountLabel;
using Orvane::CurrencyManager;

namespace {

struct CurrencyAmountLabelTest : ::testing::Test {
  engine::EngineWorld world;
  void SetUp() override {
    world.Scenes().CreateScene("Game");
    engine::Object* m = world.CreateObject("CurrencyManager");
    m->SetActive(false);
    m->AddComponent<CurrencyManager>()->startingCurrencies = {{"Gold", 0}};
    m->SetActive(true);
  }
  engine::Text* Label(const std::string& currency, const std::string& sprite) {
    engine::Object* o = world.CreateObject("Label");
    o->SetActive(false);
    auto* text = o->AddComponent<engine::Text>();
    auto* label = o->AddComponent<CurrencyAmountLabel>();
    label->currency = currency;
    label->sprite = sprite;
    o->SetActive(true);
    return text;
  }
};

TEST_F(CurrencyAmountLabelTest, ShowsTheRoundedAbbreviatedAmountOfItsCurrencyOnly) {
  engine::Text* coins = Label("Default", "coin");
  engine::Text* gold = Label("Gold", "");
  // With no currency named, the amount goes to "Default", the one the coin label follows.
  CurrencyManager::SetCurrency(1500.0);
  EXPECT_EQ(coins->text, "<sprite name=\"coin\"> 1.5K");
  EXPECT_EQ(gold->text, "") << "another currency's change leaves it alone";
  CurrencyManager::SetCurrency(2.5, "Gold");
  EXPECT_EQ(gold->text, "2") << "halves round to even";
  // The stored amount keeps its fraction: 2.5 + 1 is 3.5, shown as 4. Adding to the rounded 2
  // would show 3.
  CurrencyManager::AddCurrency(1.0, "Gold");
  EXPECT_EQ(gold->text, "4");
}

}  // namespace
