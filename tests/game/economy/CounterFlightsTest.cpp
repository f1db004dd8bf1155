// Collected pieces flying to their counter: the path ends under the icon even when the camera
// moves, the piece lands switched off at its own size, its unit is counted in as it lands (with
// the counter's pop and a "+1" beside it), and pieces that stop being ours are let go.
#include "game/economy/CounterFlights.h"

#include <gtest/gtest.h>

#include <string>

#include "game/economy/CurrencyHUD.h"
#include "tests/game/economy/EconomyWorld.h"

using Orvane::CoinUI::CurrencyHUD;

namespace {

struct CounterFlightsTest : ::testing::Test, test::EconomyWorld {
  CurrencyHUD* iron = nullptr;
  engine::Object* icon = nullptr;
  engine::Object* gain = nullptr;
  engine::Camera* camera = engine::Camera::Main();

  CounterFlightsTest() {
    Element("IronCounter", [&](engine::Object& o) {
      auto* rect = o.GetComponent<engine::RectTransform>();
      rect->anchorMin = rect->anchorMax = rect->pivot = glm::vec2(0.0f);
      rect->anchoredPosition = {30, 60};
      rect->sizeDelta = {200, 100};
      o.AddComponent<engine::Text>();
      icon = world.CreateObject("Icon", &o);
      icon->AddComponent<engine::RectTransform>()->sizeDelta = {80, 80};
      iron = o.AddComponent<CurrencyHUD>();
      iron->currencyName = "Iron";
      iron->icon = engine::Ref<engine::RectTransform>(icon->GetComponent<engine::RectTransform>());
      gain = world.CreateObject("Gain", &o);
      gain->AddComponent<engine::RectTransform>()->sizeDelta = {100, 60};
      iron->gainText = engine::Ref<engine::Text>(gain->AddComponent<engine::Text>());
      gain->SetActive(false);
    });
    world.Step();  // lays the canvas out
  }
  engine::Object* Piece(glm::vec3 at) {
    engine::Object* piece = world.CreateObject("Piece");
    piece->GetTransform().SetPosition(at);
    piece->GetTransform().SetLocalScale(glm::vec3(2.0f));
    return piece;
  }
  // A piece picked up: it flies to the counter and its unit is credited, in that order (as the
  // ore piece's pickup does).
  engine::Object* PickUp(glm::vec3 at) {
    engine::Object* piece = Piece(at);
    EXPECT_TRUE(CurrencyHUD::FlyToCounter(*piece, "Iron", 0.5f));
    Orvane::CurrencyManager::AddCurrency(1, "Iron");
    return piece;
  }
  std::string Shown() const { return iron->currencyText->GetText(); }
  glm::vec2 OnScreen(const engine::Object* o) const {
    return glm::vec2(camera->WorldToScreenPoint(o->GetTransform().Position()));
  }
};

TEST_F(CounterFlightsTest, APieceFliesUnderTheIconAndLandsSwitchedOffAtItsOwnSize) {
  const glm::vec2 target = iron->TargetScreenPoint();
  EXPECT_NEAR(target.x, 65.0f, 0.5f) << "the icon's centre: canvas (130, 110) at half scale";
  EXPECT_NEAR(target.y, 55.0f, 0.5f);
  engine::Object* piece = Piece({0.0f, 0.0f, 10.0f});
  ASSERT_TRUE(CurrencyHUD::FlyToCounter(*piece, "Iron", 0.5f));
  EXPECT_EQ(iron->FlyingCount(), 1u);
  RunFor(0.25);
  const glm::vec2 halfway = OnScreen(piece);
  EXPECT_LT(glm::distance(halfway, target), glm::distance(glm::vec2(270, 480), target));
  EXPECT_NEAR(camera->WorldToScreenPoint(piece->GetTransform().Position()).z, 10.0f, 1e-3f) << "at its depth";
  EXPECT_LT(piece->GetTransform().LocalScale().x, 2.0f) << "shrinking on the way";
  camera->GetTransform().SetPosition({3.0f, 1.0f, 0.0f});  // the camera follows the miner meanwhile
  RunFor(0.3);
  EXPECT_FALSE(piece->ActiveSelf());
  EXPECT_EQ(piece->GetTransform().LocalScale(), glm::vec3(2.0f));
  const glm::vec2 landed = OnScreen(piece);
  EXPECT_NEAR(landed.x, target.x, 1.0f) << "under the icon as seen from where the camera is now";
  EXPECT_NEAR(landed.y, target.y, 1.0f);
  EXPECT_EQ(iron->FlyingCount(), 0u);
  EXPECT_GT(icon->GetTransform().LocalScale().x, 1.0f) << "the icon bumps as it lands";
  RunFor(0.3);
  EXPECT_EQ(icon->GetTransform().LocalScale().x, 1.0f);
}

TEST_F(CounterFlightsTest, WithoutACounterForItsCurrencyThePieceIsSwitchedOffAtOnce) {
  engine::Object* piece = Piece({0.0f, 0.0f, 10.0f});
  EXPECT_FALSE(CurrencyHUD::FlyToCounter(*piece, "Gold", 0.5f));
  EXPECT_FALSE(piece->ActiveSelf());
  iron->GetObject().SetActive(false);
  engine::Object* another = Piece({0.0f, 0.0f, 10.0f});
  EXPECT_FALSE(CurrencyHUD::FlyToCounter(*another, "Iron", 0.5f)) << "a hidden counter takes no pieces";
  EXPECT_FALSE(another->ActiveSelf());
}

TEST_F(CounterFlightsTest, APieceSwitchedOffOnTheWayIsLetGoAndAGoneCounterLandsItsPieces) {
  engine::Object* reused = Piece({0.0f, 0.0f, 10.0f});
  engine::Object* kept = Piece({1.0f, 0.0f, 10.0f});
  CurrencyHUD::FlyToCounter(*reused, "Iron", 0.5f);
  RunFor(0.1);
  reused->SetActive(false);  // back to its pool, then handed out for something else
  world.Step();
  reused->SetActive(true);
  reused->GetTransform().SetPosition({0.0f, -4.0f, 20.0f});
  RunFor(0.6);
  EXPECT_TRUE(reused->ActiveSelf());
  EXPECT_EQ(reused->GetTransform().Position(), glm::vec3(0.0f, -4.0f, 20.0f)) << "no longer moved";

  CurrencyHUD::FlyToCounter(*kept, "Iron", 0.5f);
  RunFor(0.1);
  world.Destroy(&iron->GetObject());
  world.Step();
  EXPECT_FALSE(kept->ActiveSelf()) << "nothing is left flying forever";
  EXPECT_EQ(kept->GetTransform().LocalScale(), glm::vec3(2.0f));
}

TEST_F(CounterFlightsTest, APickedUpPieceIsCountedInWhenItLandsWithAPopAndAPlusOneThatAddsUp) {
  iron->animationTime = 0.3f;  // a count over before the piece could land
  PickUp({0.0f, 0.0f, 10.0f});
  RunFor(0.45);
  EXPECT_EQ(Shown(), "0") << "the counter waits for the piece: its unit is still in the air";
  EXPECT_FALSE(gain->ActiveSelf());
  RunFor(0.1);  // landed
  EXPECT_TRUE(gain->ActiveSelf());
  EXPECT_EQ(iron->gainText->GetText(), "+1");
  RunFor(0.05);
  EXPECT_GT(iron->GetTransform().LocalScale().x, 1.0f) << "the counter pops as the unit comes in";
  RunFor(0.3);
  EXPECT_EQ(Shown(), "1");
  EXPECT_EQ(iron->Held(), 0.0);
  RunFor(0.7);
  EXPECT_FALSE(gain->ActiveSelf()) << "gone a second after the landing";

  // Two pieces landing together and one a moment later: one "+N" for all that has landed.
  PickUp({0.0f, 0.0f, 10.0f});
  PickUp({1.0f, 0.0f, 10.0f});
  RunFor(0.3);
  PickUp({0.0f, 1.0f, 10.0f});
  RunFor(0.3);
  EXPECT_EQ(iron->gainText->GetText(), "+2");
  RunFor(0.3);
  EXPECT_EQ(iron->gainText->GetText(), "+3");
  RunFor(0.7);
  EXPECT_EQ(Shown(), "4");
}

}  // namespace
