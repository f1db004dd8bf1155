// Pickups over real trigger volumes: only the player collects, once per life, in the announced
// order; the auto-collect timer; switching off after the delay and living again when switched on.
#include "game/economy/CurrencyCollectable.h"

#include <gtest/gtest.h>

#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/economy/CurrencyUITextPunch.h"
#include "tests/game/economy/EconomyWorld.h"

using Orvane::CurrencyManager;
using Orvane::CoinUI::CurrencyCollectable;

namespace {

struct CurrencyCollectableTest : ::testing::Test, test::EconomyWorld {
  // A body that moves only when the test places it, being kinematic. It starts 5 units from the
  // pickup at the origin, well beyond the 0.8 at which the two spheres touch.
  engine::Object* Body(const std::string& name, const std::string& tag) {
    engine::Object* o = world.CreateObject(name);
    o->SetActive(false);
    o->SetTag(tag);
    o->GetTransform().SetPosition({5.0f, 0.0f, 0.0f});
    o->AddComponent<engine::SphereCollider>()->radius = 0.3f;
    o->AddComponent<engine::Rigidbody>()->isKinematic = true;
    o->SetActive(true);
    return o;
  }
  // A negative `autoCollectTime` leaves the timer off, so such a pickup waits for a touch; zero
  // collects without one.
  CurrencyCollectable* Pickup(const std::string& currency, int value, float autoCollectTime = -1.0f) {
    engine::Object* o = world.CreateObject("Pickup");
    o->SetActive(false);
    auto* trigger = o->AddComponent<engine::SphereCollider>();
    trigger->isTrigger = true;
    trigger->radius = 0.5f;
    auto* pickup = o->AddComponent<CurrencyCollectable>();
    pickup->SetCurrency(currency);
    pickup->SetValue(value);
    pickup->autoCollectTime = autoCollectTime;
    o->SetActive(true);
    return pickup;
  }
  static void Put(engine::Object* body, bool inside) {
    body->GetTransform().SetPosition({inside ? 0.0f : 5.0f, 0.0f, 0.0f});
  }
};

TEST_F(CurrencyCollectableTest, OnlyThePlayerCollectsAndTwoTouchesInASecondCreditOnce) {
  engine::Object* player = Body("Player", "Player");
  engine::Object* rock = Body("Rock", "Untagged");
  CurrencyCollectable* pickup = Pickup("Gold", 3);
  // Starts at -1 so that an event never raised can't be mistaken for one raised while the gold was
  // still 0.
  double goldWhenRaised = -1;
  pickup->OnCollectableInstanceCollected.Add([&] { goldWhenRaised = CurrencyManager::GetCurrencyValue("Gold"); });
  int announced = 0;  // the static event every pickup raises, for the pickup sound
  // The event is static and outlives this test, so the connection must end with the scope: the
  // callback holds references to locals.
  engine::ScopedConnection any = CurrencyCollectable::OnAnyCollected.Add([&](CurrencyCollectable& p) {
    EXPECT_EQ(&p, pickup);
    EXPECT_EQ(CurrencyManager::GetCurrencyValue("Gold"), goldWhenRaised) << "at the same moment";
    ++announced;
  });

  Put(rock, true);
  RunFor(0.1);
  EXPECT_EQ(CurrencyManager::GetCurrencyValue("Gold"), 0) << "only the player collects";
  Put(player, true);
  RunFor(0.1);
  Put(player, false);
  RunFor(0.3);
  Put(player, true);
  RunFor(0.1);
  EXPECT_EQ(CurrencyManager::GetCurrencyValue("Gold"), 3) << "credited once";
  EXPECT_EQ(goldWhenRaised, 0) << "raised before the currency is added";
  EXPECT_EQ(announced, 1);
  EXPECT_TRUE(pickup->collected);
  // The first touch was about 0.5 s ago, the second about 0.1 s. Had the second restarted the
  // delay, the pickup would still be on at the last check, 2.1 s after the first.
  RunFor(1.4);
  EXPECT_TRUE(pickup->GetObject().ActiveSelf()) << "about 1.9 s after the collection";
  RunFor(0.2);
  EXPECT_FALSE(pickup->GetObject().ActiveSelf()) << "switched off 2 s after the collection";

  // Moved away before the pickup is switched on, so that the next credit comes from a fresh touch.
  Put(player, false);
  pickup->GetObject().SetActive(true);  // the pool hands it out again
  EXPECT_FALSE(pickup->collected);
  RunFor(0.1);
  Put(player, true);
  RunFor(0.1);
  EXPECT_EQ(CurrencyManager::GetCurrencyValue("Gold"), 6) << "live again";
  EXPECT_EQ(announced, 2);
}

// An empty currency name credits the default currency, which `Currency()` reads.
TEST_F(CurrencyCollectableTest, AnUntouchedPickupCollectsItselfOnItsTimerOncePerLife) {
  CurrencyCollectable* pickup = Pickup("", 10, 0.5f);
  RunFor(0.45);
  EXPECT_EQ(CurrencyManager::Currency(), 0);
  RunFor(0.1);
  EXPECT_EQ(CurrencyManager::Currency(), 10);
  // Collected at about 0.5 s and switched off 2 s later, so at 2.55 s it is already back off.
  RunFor(2.0);
  ASSERT_FALSE(pickup->GetObject().ActiveSelf());

  pickup->GetObject().SetActive(true);
  // Leaves 0.2 s on the timer. If switching off did not cancel that wait, it would run out during
  // the next second and credit another 10.
  RunFor(0.3);
  pickup->GetObject().SetActive(false);  // back in the pool before its timer ran out
  RunFor(1.0);
  EXPECT_EQ(CurrencyManager::Currency(), 10) << "a wait of an earlier life never credits";
  pickup->GetObject().SetActive(true);
  // The new life waits its full 0.5 s again. The total is 20 and not 30, so only this life's timer
  // paid.
  RunFor(0.55);
  EXPECT_EQ(CurrencyManager::Currency(), 20);
}

TEST_F(CurrencyCollectableTest, ThePunchShowsTheGainWithItsCurrencysPicture) {
  engine::Object* label = nullptr;
  Element("TextPunch", [&](engine::Object& o) {
    label = world.CreateObject("Label", &o);
    label->AddComponent<engine::RectTransform>();
    label->AddComponent<engine::Text>();
    auto* punch = o.AddComponent<Orvane::CoinUI::CurrencyUITextPunch>();
    punch->dontDestroyOnLoad = false;
    punch->holder = engine::Ref<engine::RectTransform>(label->GetComponent<engine::RectTransform>());
  });
  // A zero timer collects at once, so the punch can be checked without a player.
  CurrencyCollectable* iron = Pickup("Iron", 1, 0.0f);
  iron->showUIPunch = true;
  iron->GetObject().GetTransform().SetPosition({0.0f, 0.0f, 10.0f});
  RunFor(0.05);
  EXPECT_EQ(label->GetComponent<engine::Text>()->GetText(), "<sprite=\"Iron\"> +1");
  // The default currency, named or left empty, has a picture name of its own, while "Iron" above
  // is used as it stands.
  EXPECT_EQ(CurrencyCollectable::SpriteOf("Default"), "COIN");
  EXPECT_EQ(CurrencyCollectable::SpriteOf(""), "COIN");
}

}  // namespace
