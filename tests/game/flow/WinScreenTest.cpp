/*
 * Ends a level through the level manager's static calls and checks which panel opens, then clicks
 * its button and checks what follows. The fixture builds a scene with a level manager and a game
 * manager that counts requests, and MakeScreen adds each screen to it. A win or loss reaches the
 * screens through static events, and a click raises a static button event that the fixture records
 * in a list. Because those events outlive a test, each listener has to be gone when its owner
 * goes.
 */
#include "game/flow/WinScreen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/EngineWorld.h"
#include "engine/core/World.h"
#include "game/flow/BasicLevelManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/LoseScreen.h"

using Orvane::LevelManagement::GameManager;
using Orvane::LevelManagement::LevelManager;

namespace {

// A game manager that only counts what it is asked to do.
class CountingGameManager : public GameManager {
  ORVANE_COMPONENT(CountingGameManager)
 public:
  int nextLevels = 0;

 protected:
  // Replaces the loading itself, so asking for the next level leaves the scene alone and shows
  // only in the count.
  void LoadNextLevelInternal() override { ++nextLevels; }
};

// The win and lose screens on a level: hidden panels with a button each.
struct GameScreensTest : ::testing::Test {
  engine::EngineWorld world;
  LevelManager* level = nullptr;
  CountingGameManager* manager = nullptr;
  std::vector<std::string> events;
  // The events are static while the lambdas capture this fixture, so the connections must end with
  // it. They are declared after the events list and therefore destroyed before it, which leaves no
  // moment when a handler could push into a dead vector.
  engine::ScopedConnection next = Orvane::WinScreen::OnNextButton.Add([this] { events.push_back("next"); });
  engine::ScopedConnection retry = Orvane::LoseScreen::OnRetryButton.Add([this] { events.push_back("retry"); });

  void SetUp() override {
    // The build list has an entry with the name of the scene created below, so reloading the
    // active scene can find it. The builder puts in a single object, Reloaded, which is absent
    // until a load has run.
    world.Scenes().SetBuildList({{"Level", "l"}});
    world.Scenes().SetBuilder([](const engine::BuildEntry& e, auto& roots, auto&) {
      roots.push_back(std::make_unique<engine::Object>("Reloaded"));
      return true;
    });
    world.Scenes().CreateScene("Level");
    level = world.CreateObject("LevelManager")->AddComponent<Orvane::LevelManagement::BasicLevelManager>();
    manager = world.CreateObject("GameManager")->AddComponent<CountingGameManager>();
  }
  // The screen's button is set before it wakes, as content sets it.
  template <class Screen>
  Screen* MakeScreen(const char* name, engine::Object*& panel, engine::Button*& button,
                     engine::Ref<engine::Button> Screen::*buttonField = nullptr) {
    engine::Object* root = world.CreateObject(name);
    // With the root off, the screen does not wake when it is added, only at SetActive(true), when
    // its panel, button and field are in place. The panel is switched off on its own account, so a
    // later true from ActiveSelf means that something switched it on.
    root->SetActive(false);
    panel = world.CreateObject("Panel", root);
    panel->SetActive(false);
    button = world.CreateObject("Button", panel)->AddComponent<engine::Button>();
    auto* screen = root->AddComponent<Screen>();
    // Without a field pointer the screen keeps an unset button. The tests use this for screens
    // whose button they never click.
    if (buttonField) screen->*buttonField = engine::Ref<engine::Button>(button);
    root->SetActive(true);
    return screen;
  }
};

TEST_F(GameScreensTest, WinningShowsTheWinScreenWhoseButtonLoadsTheNextLevel) {
  engine::Object *winPanel = nullptr, *losePanel = nullptr;
  engine::Button *nextButton = nullptr, *retryButton = nullptr;
  MakeScreen<Orvane::WinScreen>("WinScreen", winPanel, nextButton, &Orvane::WinScreen::nextButton);
  // The other screen is present too, so the test also catches one that opens on the wrong result.
  MakeScreen<Orvane::LoseScreen>("LoseScreen", losePanel, retryButton);
  LevelManager::WinGame();
  EXPECT_TRUE(winPanel->ActiveSelf());
  EXPECT_FALSE(losePanel->ActiveSelf());
  nextButton->Click();
  EXPECT_EQ(events, std::vector<std::string>{"next"});
  EXPECT_EQ(manager->nextLevels, 1);
}

TEST_F(GameScreensTest, LosingShowsTheLoseScreenWhoseButtonReloadsTheLevelKeepingTheProgress) {
  engine::Object *winPanel = nullptr, *losePanel = nullptr;
  engine::Button *nextButton = nullptr, *retryButton = nullptr;
  MakeScreen<Orvane::WinScreen>("WinScreen", winPanel, nextButton);
  MakeScreen<Orvane::LoseScreen>("LoseScreen", losePanel, retryButton, &Orvane::LoseScreen::retryButton);
  // A level other than a fresh start, so that a reload which reset or advanced the progress would
  // show in the last check.
  GameManager::SetFakeLevel(7);
  LevelManager::LoseGame();
  EXPECT_TRUE(losePanel->ActiveSelf());
  EXPECT_FALSE(winPanel->ActiveSelf());
  retryButton->Click();
  world.Step();
  EXPECT_EQ(events, std::vector<std::string>{"retry"});
  EXPECT_EQ(manager->nextLevels, 0);
  EXPECT_NE(world.Find("Reloaded"), nullptr);  // the active scene, loaded again
  EXPECT_EQ(GameManager::FakeLevel(), 7);
}

TEST_F(GameScreensTest, ADestroyedScreenNoLongerListens) {
  engine::Object* panel = nullptr;
  engine::Button* button = nullptr;
  // The event is shared by the whole program, so the test compares with the count before the
  // screen was made and does not assume zero.
  const std::size_t listeners = LevelManager::OnWinGame.Count();
  auto* win = MakeScreen<Orvane::WinScreen>("WinScreen", panel, button);
  ASSERT_EQ(LevelManager::OnWinGame.Count(), listeners + 1);
  world.Destroy(&win->GetObject());
  world.Step();
  EXPECT_EQ(LevelManager::OnWinGame.Count(), listeners) << "the destroyed screen still listens to OnWinGame";
  LevelManager::WinGame();  // reaches no freed screen (the sanitizer build would report it)
}

}  // namespace
