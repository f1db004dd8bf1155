/*
 * Runs the level progression against a small chapter database built in memory, then the level
 * manager that puts the chosen scenery into the scene. Progress is read through static calls on
 * the game manager, so a test needs a live manager only to set that state up and can destroy and
 * recreate it to imitate a restart. Loading the next level moves the chapter, slot and fake level
 * on; the current design is then looked up from them. The level manager takes that design's
 * scenery, so a game manager has to exist before it is activated.
 */
#include "game/flow/GameManagerMono.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/app/EngineWorld.h"
#include "engine/core/World.h"
#include "engine/store/StoreService.h"
#include "game/flow/LevelManagerMono.h"
#include "game/utils/TestLogCapture.h"

using namespace Orvane::LevelManagement;
using namespace Orvane::LevelManagement::Monoscene;

namespace {

// Chapters of 3 and 2 slots, a looping chapter of 2 and a pool of 3 designs, each design a
// scenery template tagged "Level" whose name says which it is.
struct GameManagerMonoTest : ::testing::Test {
  engine::EngineWorld world;
  // These templates live outside the world, so a search for the "Level" tag finds only what was
  // placed or built in the scene. Designs keep raw pointers to them, and holding each by
  // unique_ptr keeps its address fixed while the vector grows.
  std::vector<std::unique_ptr<engine::Object>> sceneries;
  std::vector<std::unique_ptr<LevelDesignMono>> designs;
  ChapterDBMono db;
  GameManagerMono* manager = nullptr;

  void SetUp() override {
    world.Scenes().SetBuildList({{"LevelMono", "scenes/LevelMono.json"}});
    // The builder reports success without building anything, so loading LevelMono needs no scene
    // file.
    world.Scenes().SetBuilder([](const engine::BuildEntry&, auto&, auto&) { return true; });
    world.Scenes().CreateScene("LevelMono");
    for (const char* name : {"A", "B", "C", "D", "E", "L1", "L2", "P1", "P2", "P3"}) {
      sceneries.push_back(std::make_unique<engine::Object>(name));
      sceneries.back()->SetTag("Level");
      designs.push_back(std::make_unique<LevelDesignMono>());
      designs.back()->name = name;
      designs.back()->scenery.root = sceneries.back().get();
    }
    // The numbers index the name list above: 0 to 4 are A to E, 5 and 6 the looping pair, 7 to 9
    // the pool.
    db.Chapters = {MakeChapter({0, 1, 2}), MakeChapter({3, 4})};
    db.FinalLoopingChapter = MakeChapter({5, 6});
    for (int i : {7, 8, 9}) db.RandomLevelsPool.push_back(Ref(i));
  }
  LevelDesignRef Ref(int i) {
    LevelDesignRef r;
    r.asset = designs[i].get();
    return r;
  }
  Chapter<LevelDesignRef> MakeChapter(std::vector<int> levels) {
    Orvane::LevelManagement::Chapter<LevelDesignRef> c;
    for (int i : levels) c.ChapterSlots.push_back({Ref(i)});
    return c;
  }
  GameManagerMono* MakeManager() {
    engine::Object* o = world.CreateObject("GameManager");
    // Kept inactive until the database is assigned, because activation runs the creation step.
    o->SetActive(false);
    manager = o->AddComponent<GameManagerMono>();
    manager->chapterDB.asset = &db;
    o->SetActive(true);
    return manager;
  }
  static std::string Current() {
    const LevelDesignMono* d = GameManagerMono::CurrentLevelDesign();
    return d ? d->name : "none";
  }
  static std::string Where() {
    return std::to_string(GameManager::CurrentChapter()) + "." + std::to_string(GameManager::CurrentChapterLevel()) +
           (GameManager::Randomizing() ? " random" : "");
  }
};

TEST_F(GameManagerMonoTest, AFreshStoreStartsAtTheFirstLevelOfTheFirstChapter) {
  MakeManager();
  EXPECT_EQ(GameManager::FakeLevel(), 1);
  EXPECT_EQ(Where(), "0.0");
  EXPECT_TRUE(GameManager::IsTutorialLevel());
  EXPECT_EQ(GameManager::LastLevel(), GameManager::NotFoundStr);
  EXPECT_EQ(Current(), "A");
}

// Through the authored chapters into the random pool, each step stored at once.
TEST_F(GameManagerMonoTest, LevelsRunThroughTheChaptersThenComeFromThePool) {
  MakeManager();
  // From 0.0, three slots then two are used up, so the fifth load enters chapter 2, past the
  // authored ones. There the slot wraps from 2.1 to 2.0 and the chapter stays at 2.
  const std::vector<std::string> expected = {"0.1", "0.2", "1.0", "1.1", "2.0 random", "2.1 random", "2.0 random"};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    GameManager::LoadNextLevel();
    EXPECT_EQ(Where(), expected[i]) << "after " << i + 1 << " loads";
    EXPECT_EQ(GameManager::FakeLevel(), static_cast<int>(i) + 2);
  }
  EXPECT_FALSE(GameManager::IsTutorialLevel());
  std::set<std::string> drawn;
  // With even draws from three designs, the chance that 60 reads miss one is below one in a
  // billion.
  for (int i = 0; i < 60; ++i) drawn.insert(Current());  // a fresh draw on every read
  EXPECT_EQ(drawn, (std::set<std::string>{"P1", "P2", "P3"}));
}

TEST_F(GameManagerMonoTest, ProgressSurvivesARestartAndRandomizingIsRebuiltFromTheChapter) {
  MakeManager();
  for (int i = 0; i < 3; ++i) GameManager::LoadNextLevel();
  world.Destroy(&manager->GetObject());
  // The step lets the destroyed manager go before its successor is created.
  world.Step();
  MakeManager();
  EXPECT_EQ(Where(), "1.0");
  // Three loads on from the starting 1.
  EXPECT_EQ(GameManager::FakeLevel(), 4);  // not reset by the second creation
  for (int i = 0; i < 2; ++i) GameManager::LoadNextLevel();
  world.Destroy(&manager->GetObject());
  world.Step();
  MakeManager();
  EXPECT_EQ(Where(), "2.0 random");
}

TEST_F(GameManagerMonoTest, TheLoadLineNamesWhereAndWhatIsLoaded) {
  MakeManager()->debugGameManagement = true;
  test::LogCapture log;
  GameManager::SetCurrentChapter(0);
  GameManager::SetCurrentChapterLevel(1);
  GameManager::SetFakeLevel(4);
  GameManager::LoadNextLevel();
  // The line puts the slot before the chapter, the reverse of Where(): slot 1 moves to 2 in
  // chapter 0, whose third design is C.
  EXPECT_TRUE(log.Contains("2-0 (C)(Fake Level 5) being loaded")) << Where();
  EXPECT_EQ(world.Scenes().ActiveSceneName(), "LevelMono");
}

// The level manager replaces what is tagged "Level" with the current scenery; the development
// mode keeps a hand-placed level unless forced.
TEST_F(GameManagerMonoTest, TheLevelManagerReplacesTheTaggedLevelWithTheCurrentScenery) {
  struct Case {
    bool keepLevelInScene;
    bool force;
    std::vector<std::string> levelsAfter;
  };
  const Case cases[] = {{false, false, {"A"}}, {true, false, {"Hand1", "Hand2"}}, {true, true, {"A"}}};
  MakeManager();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.keepLevelInScene) + std::to_string(c.force));
    // Two hand-placed levels show that every tagged object is replaced, not just the first found.
    for (const char* name : {"Hand1", "Hand2"}) world.CreateObject(name)->SetTag("Level");
    engine::Object* o = world.CreateObject("LevelManager");
    o->SetActive(false);
    auto* level = o->AddComponent<LevelManagerMono>();
    level->keepLevelInScene = c.keepLevelInScene;
    o->SetActive(true);  // the creation step builds the level without force
    if (c.force) level->CreateLevel(true);
    world.Step();
    std::vector<engine::Object*> tagged;
    world.FindObjectsWithTag("Level", tagged);
    std::vector<std::string> names;
    for (engine::Object* t : tagged) names.push_back(t->Name());
    EXPECT_EQ(names, c.levelsAfter);
    for (engine::Object* t : tagged) world.Destroy(t);
    world.Destroy(o);
    world.Step();
  }
}

TEST_F(GameManagerMonoTest, ALevelManagerWithoutAGameManagerSaysSoAndBuildsNothing) {
  test::LogCapture log;
  engine::Object* o = world.CreateObject("LevelManager");
  // Added to an active object, so the creation step runs at once and the error is already logged
  // on the next line.
  o->AddComponent<LevelManagerMono>();
  EXPECT_EQ(log.Count("GameManagerMono is missing in scene.", engine::LogLevel::Error), 1);
  std::vector<engine::Object*> tagged;
  world.FindObjectsWithTag("Level", tagged);
  EXPECT_TRUE(tagged.empty());
}

}  // namespace
