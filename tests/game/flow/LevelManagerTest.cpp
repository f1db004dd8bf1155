/*
 * Checks the level's start, pause, win and lose events together with the flags a listener can read
 * at that moment. The fixture turns each event into a string such as "pause/paused/won", so one
 * comparison covers both the order of the events and the order in which flags are set around them.
 * Managers start at a world step, not when they are created, so tests that need the start event
 * step first. The last test checks the scene initializer's announcement in the same way.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/EngineWorld.h"
#include "engine/core/World.h"
#include "game/flow/BasicLevelManager.h"
#include "game/flow/GameInitializer.h"
#include "game/utils/TestLogCapture.h"

using Orvane::LevelManagement::LevelManager;

namespace {

// Records the five level events and what the flags said when each arrived.
struct LevelManagerTest : ::testing::Test {
  engine::EngineWorld world;
  std::vector<std::string> events;
  // The events are static and outlive the fixture, while the listeners capture it. Declared last,
  // the connections are destroyed first, before the list they write to.
  std::vector<engine::ScopedConnection> connections;

  void SetUp() override {
    world.Scenes().CreateScene("Game");
    Listen(LevelManager::OnStartGame, "start");
    Listen(LevelManager::OnPauseGame, "pause");
    Listen(LevelManager::OnUnpauseGame, "unpause");
    Listen(LevelManager::OnWinGame, "win");
    Listen(LevelManager::OnLoseGame, "lose");
  }
  template <class Source>
  void Listen(Source& e, std::string name) {
    connections.emplace_back(e.Add([this, name] {
      // The flags are read only while a manager exists, so an event without one is recorded by its
      // bare name.
      const bool live = LevelManager::IsInstanced();
      events.push_back(name + (live && LevelManager::GameIsPaused() ? "/paused" : "") +
                       (live && LevelManager::GameIsWon() ? "/won" : "") +
                       (live && LevelManager::GameIsLost() ? "/lost" : ""));
    }));
  }
  // The object is inactive while the component is added, so gameStartsPaused is already set when
  // the manager becomes active.
  LevelManager* Make(bool startsPaused) {
    engine::Object* o = world.CreateObject("LevelManager");
    o->SetActive(false);
    auto* m = o->AddComponent<Orvane::LevelManagement::BasicLevelManager>();
    m->gameStartsPaused = startsPaused;
    o->SetActive(true);
    return m;
  }
};

TEST_F(LevelManagerTest, StartRaisesStartGameAndThenPausesWhenAskedToStartPaused) {
  Make(true);
  EXPECT_TRUE(events.empty());  // the start step comes before the first frame, not at creation
  world.Step();
  EXPECT_EQ(events, (std::vector<std::string>{"start", "pause/paused"}));
  EXPECT_TRUE(LevelManager::GameIsPaused());
}

TEST_F(LevelManagerTest, WinGameIsAnnouncedWhileTheLevelStillRunsThenPauses) {
  Make(false);
  world.Step();
  events.clear();
  LevelManager::WinGame();
  // "win" has no suffix because it is raised before either flag changes; both are set by the time
  // "pause" arrives.
  EXPECT_EQ(events, (std::vector<std::string>{"win", "pause/paused/won"}));
  EXPECT_TRUE(LevelManager::GameIsWon());
  EXPECT_TRUE(LevelManager::GameIsPaused());
  events.clear();
  LevelManager::LoseGame();  // nothing guards against losing after winning
  EXPECT_EQ(events, (std::vector<std::string>{"lose/paused/won", "pause/paused/won/lost"}));
}

TEST_F(LevelManagerTest, EveryToggleRaisesItsEvent) {
  Make(false);
  // No step has run, so "start" is missing from the list. The second pause changes no flag and
  // still raises its event.
  LevelManager::TogglePauseGame(true);
  LevelManager::PauseGame();
  LevelManager::UnpauseGame();
  EXPECT_EQ(events, (std::vector<std::string>{"pause/paused", "pause/paused", "unpause"}));
  EXPECT_FALSE(LevelManager::GameIsPaused());
}

TEST_F(LevelManagerTest, WithoutALevelManagerOperationsLogAndDoNothing) {
  test::LogCapture log;
  EXPECT_FALSE(LevelManager::IsInstanced());
  LevelManager::WinGame();
  EXPECT_FALSE(LevelManager::GameIsWon());
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(log.Contains("[LevelManager] WinGame needs a level manager"));
}

TEST_F(LevelManagerTest, GameInitializerAnnouncesOncePerCreationBeforeTheFirstFrame) {
  int raised = 0;
  engine::ScopedConnection c = Orvane::GameInitializer::OnGameSceneInitialized.Add([&] { ++raised; });
  engine::Object* o = world.CreateObject("GameInitializer");
  o->AddComponent<Orvane::GameInitializer>();
  EXPECT_EQ(raised, 0);
  world.RunFrames(3);
  EXPECT_EQ(raised, 1);
  // A new object announces again; the three frames before show that one object does not repeat it.
  world.Destroy(o);
  world.CreateObject("GameInitializer")->AddComponent<Orvane::GameInitializer>();  // the scene loaded again
  world.Step();
  EXPECT_EQ(raised, 2);
}

}  // namespace
