#include "game/flow/GameManagerMulti.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/EngineWorld.h"
#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/StoreService.h"
#include "engine/store/StoreTestSupport.h"
#include "game/flow/LevelManagerMulti.h"
#include "game/utils/TestLogCapture.h"

using namespace Orvane::LevelManagement;
using namespace Orvane::LevelManagement::Multiscene;

namespace {

// A build list of scenes made of one object each ("<scene>Root"); the game manager's scene is
// made in code with the chapter database the test fills.
struct GameManagerMultiTest : ::testing::Test {
  store_test::TempDir dir;
  std::string savePath = dir.File("save.db");
  engine::EngineWorld world;
  ChapterDBMulti db;

  void SetUp() override {
    std::string error;
    ASSERT_TRUE(world.GetSubsystem<engine::StoreService>().Open(savePath, error)) << error;
    world.Scenes().SetBuildList({{"Splash", "s"}, {"Game", "g"}, {"Desert", "d"}, {"Forest", "f"}});
    world.Scenes().SetBuilder([](const engine::BuildEntry& e, auto& roots, auto&) {
      roots.push_back(std::make_unique<engine::Object>(e.name + "Root"));
      return true;
    });
    world.Scenes().CreateScene("Game");
  }
  static Chapter<SceneString> Slots(std::vector<std::string> names) {
    Chapter<SceneString> c;
    for (auto& n : names) c.ChapterSlots.push_back({SceneString{n}});
    return c;
  }
  GameManagerMulti* MakeManager(bool withLevelManager) {
    if (withLevelManager)
      world.CreateObject("LevelManager")->AddComponent<LevelManagerMulti>()->dontDestroyOnLoad = false;
    engine::Object* o = world.CreateObject("GameManager");
    o->SetActive(false);
    auto* manager = o->AddComponent<GameManagerMulti>();
    manager->chapterDB.asset = &db;
    o->SetActive(true);
    return manager;
  }
  std::string Active() { return world.Scenes().ActiveSceneName(); }
};

TEST_F(GameManagerMultiTest, EmptySlotsDrawFromThePoolAndNeverRepeatTheLastLevel) {
  db.Chapters = {Slots({"Game"})};
  db.FinalLoopingChapter = Slots({"", ""});
  db.RandomLevelsPool = {{"Desert"}, {"Forest"}};
  MakeManager(true);
  std::string previous = "Game";
  for (int i = 0; i < 12; ++i) {
    GameManager::LoadNextLevel();
    world.Step();
    const std::string level = GameManager::LastLevel();
    EXPECT_NE(level, previous) << i;
    EXPECT_EQ(Active(), level);
    previous = level;
  }
  EXPECT_TRUE(GameManager::Randomizing());
  EXPECT_EQ(GameManager::CurrentChapter(), 6);  // counts on while looping: one chapter per pass of two
  EXPECT_EQ(GameManager::FakeLevel(), 13);

  db.RandomLevelsPool = {{"Desert"}};  // a pool of one can only repeat
  GameManager::LoadNextLevel();
  GameManager::LoadNextLevel();
  EXPECT_EQ(GameManager::LastLevel(), "Desert");
}

TEST_F(GameManagerMultiTest, TheGameSceneWithItsLevelManagerLoadsNothingAndAResetKeepsTheProgress) {
  db.Chapters = {Slots({"Game", "Desert"})};
  db.FinalLoopingChapter = Slots({"Forest"});
  MakeManager(true);
  world.Step();
  EXPECT_EQ(Active(), "Game");
  EXPECT_EQ(world.Scenes().SceneCount(), 1);
  GameManager::LoadNextLevel();
  world.Step();
  EXPECT_EQ(Active(), "Desert");
  const std::vector<std::string> keys = engine::Store().Keys();
  GameManager::ResetLevel();
  world.Step();
  EXPECT_NE(world.Find("DesertRoot"), nullptr);
  EXPECT_EQ(engine::Store().Keys(), keys);
  EXPECT_EQ(GameManager::CurrentChapterLevel(), 1);
}

TEST_F(GameManagerMultiTest, ARestartGoesBackToTheLastLevelPlayed) {
  db.Chapters = {Slots({"Game", "Forest"})};
  db.FinalLoopingChapter = Slots({"Desert"});
  engine::Store().SetInt("CurrentChapter", 0);
  engine::Store().SetInt("CurrentChapterLevel", 1);
  engine::Store().SetString("LastLevel", "Forest");
  MakeManager(false);
  world.Step();
  EXPECT_EQ(Active(), "Forest");
}

// A level scene the build lacks must not cost the player the save: it is kept aside whole, the
// game starts over at scene 0, and a second failure in the same version only logs.
TEST_F(GameManagerMultiTest, AMissingLevelSceneKeepsTheSaveAsideAndStartsOverOnce) {
  db.Chapters = {Slots({"Game"})};
  db.FinalLoopingChapter = Slots({"Game"});
  engine::KeyValueStore& store = engine::Store();
  store.SetString("Currency-Default", "1500");
  store.SetInt("SaveVersion", 3);
  store.SetInt("CurrentChapter", 2);
  store.SetInt("CurrentChapterLevel", 0);
  store.SetString("LastLevel", "Volcano");
  test::LogCapture log;
  MakeManager(false);
  world.Step();
  EXPECT_TRUE(log.Contains("Level scene 'Volcano' cannot be loaded")) << "the error names the scene";
  EXPECT_EQ(Active(), "Splash");
  EXPECT_EQ(world.Find("GameManager"), nullptr);  // the old game's survivors are gone too
  EXPECT_EQ(store.GetString("SceneLoadProblem"), ORVANE_VERSION);
  EXPECT_EQ(store.GetInt("SaveVersion"), 3);  // so the version wipe at the restart keeps the marker
  EXPECT_FALSE(store.HasKey("Currency-Default"));
  const auto kept = dir.FilesStartingWith("save.db.broken-");
  ASSERT_EQ(kept.size(), 1u);
  {
    std::string error;
    auto old = engine::KeyValueStore::Open(kept[0], error);
    ASSERT_NE(old, nullptr) << error;
    EXPECT_EQ(old->GetString("Currency-Default"), "1500");
    EXPECT_EQ(old->GetString("LastLevel"), "Volcano");
  }

  store.SetString("LastLevel", "Volcano");  // the same fault after the restart
  store.SetInt("CurrentChapter", 0);
  store.SetInt("CurrentChapterLevel", 0);
  store.SetString("Currency-Default", "20");
  MakeManager(false);
  world.Step();
  EXPECT_EQ(log.Count("Something wrong with the scene configuration!", engine::LogLevel::Error), 1);
  EXPECT_EQ(store.GetString("Currency-Default"), "20");
  EXPECT_EQ(dir.FilesStartingWith("save.db.broken-").size(), 1u);

  db.Chapters = {Slots({"Game", "Volcano"})};  // a next level the build lacks is the same fault
  GameManager::LoadNextLevel();
  EXPECT_EQ(log.Count("Something wrong with the scene configuration!", engine::LogLevel::Error), 2);
  EXPECT_EQ(store.GetString("Currency-Default"), "20");
}

TEST_F(GameManagerMultiTest, ALevelSceneOnItsOwnBringsInTheGameScene) {
  world.CreateObject("LevelManager")->AddComponent<LevelManagerMulti>();
  world.Step();  // the start step looks for a game manager
  world.Step();
  EXPECT_NE(world.Find("GameRoot"), nullptr);
  EXPECT_EQ(world.Scenes().SceneCount(), 2);  // added beside the level scene

  MakeManager(false);
  world.CreateObject("LevelManager2")->AddComponent<LevelManagerMulti>()->dontDestroyOnLoad = false;
  world.Step();
  world.Step();
  EXPECT_EQ(world.Scenes().SceneCount(), 2);  // with a game manager there, nothing more is loaded
}

}  // namespace
