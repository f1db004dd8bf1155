// The upgrade screen: the announcement of every stored level on its first frame, collecting its
// elements on the first show that finds them, stored levels outside their table, showing and
// hiding at the upgrade wagon's request, and a level surviving a restart.
#include "game/economy/UpgradeScreen.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdio>
#include <string>

#include <tuple>
#include <vector>

#include "engine/input/KeyCode.h"
#include "game/economy/CurrencyManager.h"
#include "game/mining/JoystickInputManager.h"
#include "game/mining/Miner.h"
#include "game/mining/PlayerCharacterController.h"
#include "game/train/Wagon_Upgrades.h"
#include "game/utils/TestLogCapture.h"
#include "tests/game/economy/UpgradeWorld.h"
#include "tests/game/mining/ContentWorld.h"

using Orvane::CurrencyManager;
using Orvane::UpgradeScreen;

namespace {

struct UpgradeScreenTest : ::testing::Test, test::UpgradeWorld {};

TEST_F(UpgradeScreenTest, TheFirstFrameAnnouncesEveryStoredLevelInListOrderAndOnlyOnce) {
  Store("Power", 2);
  Screen({&speed, &hammer});
  EXPECT_TRUE(announced.empty()) << "not while the scene is being created";
  world.Step();
  using Heard = decltype(announced);
  EXPECT_EQ(announced, (Heard{{&speed, 0}, {&hammer, 2}}));
  world.Step();
  screen->Show();
  EXPECT_EQ(announced.size(), 2u) << "showing announces nothing";
  EXPECT_EQ(elements[1]->ButtonText->GetText(), "<sprite name=\"COIN\"> 1.5K") << "set up with the stored level";
}

struct OutsideCase {
  int stored;
  int used;
};

class UpgradeScreenOutside : public UpgradeScreenTest, public ::testing::WithParamInterface<OutsideCase> {};

// A shortened table or a hand-edited save: the nearest level that exists, a warning, and the
// stored value left alone.
TEST_P(UpgradeScreenOutside, AStoredLevelOutsideTheTableReadsAsTheNearestLevelAndIsNotRewritten) {
  const OutsideCase& c = GetParam();
  Store("Power", c.stored);
  test::LogCapture log;
  Screen({&hammer});
  world.Step();
  ASSERT_EQ(announced.size(), 1u);
  EXPECT_EQ(announced[0].second, c.used);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains("Stored level " + std::to_string(c.stored) + " of \"Power\" is outside its table"));
  screen->Show();
  EXPECT_EQ(elements[0]->currentLevel, c.used);
  RunFor(0.5);
  EXPECT_EQ(Stored("Power"), c.stored);
}

INSTANTIATE_TEST_SUITE_P(UpgradeScreen, UpgradeScreenOutside,
                         ::testing::Values(OutsideCase{9, 3}, OutsideCase{4, 3}, OutsideCase{-2, 0}));

TEST_F(UpgradeScreenTest, ABuyAfterALevelOutsideTheTableStoresTheNextRealLevel) {
  Store("Power", -5);
  CurrencyManager::SetCurrency(50);
  Screen({&hammer});
  world.Step();
  screen->Show();
  elements[0]->ButtonClick();
  EXPECT_EQ(Stored("Power"), 1);
}

TEST_F(UpgradeScreenTest, TheWagonsRequestsShowAndHideTheScreenAndEveryHideIsAnnounced) {
  Screen({&hammer});
  world.Step();
  int closed = 0;
  engine::ScopedConnection c = UpgradeScreen::OnUpgradeScreenClosed.Add([&] { ++closed; });
  Orvane::UpgradeScreen::MustShow();
  EXPECT_TRUE(panel->ActiveSelf());
  ASSERT_EQ(screen->views.size(), 1u);
  Orvane::UpgradeScreen::MustHide();
  EXPECT_FALSE(panel->ActiveSelf());
  EXPECT_EQ(closed, 1);
  Orvane::UpgradeScreen::MustShow();
  EXPECT_EQ(screen->views.size(), 1u) << "collected once";
  world.Destroy(&screen->GetObject());
  world.Step();
  Orvane::UpgradeScreen::MustShow();  // nobody listens any more
}

TEST_F(UpgradeScreenTest, WithAShowDelayTheElementsAreCollectedAtTheNextShow) {
  Screen({&hammer}, 0.5f);
  world.Step();
  screen->Show();
  EXPECT_TRUE(screen->views.empty()) << "the elements are still off";
  RunFor(0.6);
  EXPECT_TRUE(panel->ActiveSelf());
  screen->Show();
  ASSERT_EQ(screen->views.size(), 1u);
  EXPECT_EQ(elements[0]->ButtonText->GetText(), "<sprite name=\"COIN\"> 50");
}

// A purchase written to a save file is announced again in the next run and the element goes on
// from it.
TEST(UpgradeScreenRestart, ABoughtLevelIsAnnouncedAndShownAfterARestart) {
  const std::string path = ::testing::TempDir() + "UpgradeScreenRestart-" + std::to_string(getpid()) + ".db";
  std::remove(path.c_str());
  for (int run = 0; run < 2; ++run) {
    test::UpgradeWorld w;
    std::string error;
    ASSERT_TRUE(w.world.GetSubsystem<engine::StoreService>().Open(path, error)) << error;
    if (run == 0) CurrencyManager::SetCurrency(60);
    w.Screen({&w.hammer});
    w.world.Step();
    ASSERT_EQ(w.announced.size(), 1u);
    EXPECT_EQ(w.announced[0].second, run) << "run " << run;
    w.screen->Show();
    if (run == 0) {
      w.elements[0]->ButtonClick();
      w.world.Step();
    } else {
      EXPECT_EQ(w.elements[0]->ButtonText->GetText(), "<sprite name=\"COIN\"> 200");
      EXPECT_EQ(w.elements[0]->DescriptionText->GetText(), "Hits 2 » 4 (2)");
    }
  }
  std::remove(path.c_str());
}

}  // namespace

// The game's own screen, tables, player and joystick, loaded from content.
struct UpgradeContentWorld : mining_test::ContentWorld {
  Orvane::Miner* miner = nullptr;

  bool Open() {
    if (!Load("Upgrades",
              mining_test::HudScene({}, {{{"name", "UpgradeScreen"}, {"template", "templates/UpgradeScreen.json"}}})))
      return false;
    miner = world.Find("Player")->GetComponent<Orvane::Miner>();
    return miner != nullptr;
  }
  float WalkingSpeed() { return world.Find("Player")->GetComponent<Orvane::PlayerCharacterController>()->speed; }
  glm::vec3 PlayerPosition() { return world.Find("Player")->GetTransform().Position(); }
  // A finger lands on the middle of an element of the screen and lifts a frame later.
  bool Tap(const std::string& path) {
    engine::Object* o = world.Find("UpgradeScreen/Panel/" + path);
    auto* rect = o ? o->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) return false;
    const engine::Rect2D bounds = rect->ScreenBounds();
    const glm::vec2 at = (bounds.min + bounds.max) * 0.5f;
    input.Queue([at](engine::InputState& s) { s.TouchBegan(7, at); });
    Frame();
    input.Queue([at](engine::InputState& s) { s.TouchEnded(7, at); });
    Frame();
    return true;
  }
};

TEST(UpgradeScreenContent, TheStartingAnnouncementGivesTheMinerItsStoredDamageAndSpeed) {
  for (auto [power, speed, damage, walking] :
       std::vector<std::tuple<int, int, double, float>>{{0, 0, 1.0, 4.0f}, {3, 2, 4.0, 5.3f}, {13, 13, 20.0, 7.5f}}) {
    UpgradeContentWorld w;
    engine::Store().SetInt("UpgradeLevel:Power", power);
    engine::Store().SetInt("UpgradeLevel:MoveSpeed", speed);
    ASSERT_TRUE(w.Open()) << (w.errors.empty() ? "" : w.errors[0]);
    w.miner->damage = -1;
    w.Frame();
    EXPECT_EQ(w.miner->damage, damage) << "power level " << power;
    EXPECT_EQ(w.WalkingSpeed(), walking) << "speed level " << speed;
  }
}

// The key opens the screen as the wagon would; a tap on a buy button buys and never reaches the
// joystick underneath the panel's level.
TEST(UpgradeScreenContent, ATapOnTheBuyButtonBuysAndLeavesTheJoystickAlone) {
  UpgradeContentWorld w;
  ASSERT_TRUE(w.Open()) << (w.errors.empty() ? "" : w.errors[0]);
  CurrencyManager::SetCurrency(16);
  w.Frames(30);  // settled on the ground
  const glm::vec3 before = w.PlayerPosition();
  int pointerDowns = 0;
  engine::ScopedConnection c = Orvane::JoystickInputManager::onPointerDown.Add([&] { ++pointerDowns; });
  w.input.Queue([](engine::InputState& s) { s.KeyDown(engine::KeyCode::U); });
  w.Frame();
  w.input.Queue([](engine::InputState& s) { s.KeyUp(engine::KeyCode::U); });
  w.Frame();
  ASSERT_TRUE(w.Tap("PowerUpgrade/BuyButton"));
  w.Frames(10);
  EXPECT_EQ(engine::Store().GetInt("UpgradeLevel:Power", 0), 1);
  EXPECT_EQ(CurrencyManager::Currency(), 7);
  EXPECT_EQ(w.miner->damage, 2.0);
  EXPECT_EQ(pointerDowns, 0);
  EXPECT_NEAR(glm::distance(w.PlayerPosition(), before), 0.0f, 1e-3f);
  ASSERT_TRUE(w.Tap("MoveSpeedUpgrade/BuyButton"));
  EXPECT_EQ(engine::Store().GetInt("UpgradeLevel:MoveSpeed", 0), 0) << "greyed out: 7 coins for 8";
  EXPECT_EQ(CurrencyManager::Currency(), 7);
}
