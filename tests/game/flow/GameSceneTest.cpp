#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "engine/app/EngineWorld.h"
#include "engine/core/World.h"
#include "engine/data/ContentLibrary.h"
#include "engine/store/StoreService.h"
#include "game/economy/CurrencyManager.h"
#include "game/flow/GameInitializer.h"
#include "game/flow/LevelIndicator.h"
#include "game/flow/LevelManager.h"
#include "game/flow/ProgressionIcon.h"
#include "game/mining/MiningStructure.h"
#include "game/mining/RespawnableSpot.h"
#include "game/utils/ObjectPool.h"
#include "game/utils/TestLogCapture.h"

namespace {

// The game scene as the program loads it: from content/scenes/Game.json, outside a frame, then
// stepped headless.
struct GameSceneTest : ::testing::Test {
  engine::ContentLibrary library{ORVANE_BINARY_DIR "/content"};  // the build copy carries the fonts
  std::unique_ptr<engine::EngineWorld> world;
  // Other checkouts run this test at the same time: the file is this process's own.
  std::string savePath = ::testing::TempDir() + "GameSceneTest-" + std::to_string(::getpid()) + ".db";

  void SetUp() override { RemoveSave(); }
  // The world closes the save first: a file removed while open leaves its log files behind.
  void TearDown() override {
    world.reset();
    RemoveSave();
  }
  void RemoveSave() const {
    for (const char* suffix : {"", "-wal", "-shm"}) std::remove((savePath + suffix).c_str());
  }
  void Run(int frames) {
    std::vector<std::string> projectErrors;
    ASSERT_TRUE(library.LoadProject(projectErrors));  // layers and tags, as the program loads them
    world = std::make_unique<engine::EngineWorld>();
    std::string error;
    ASSERT_TRUE(world->GetSubsystem<engine::StoreService>().Open(savePath, error)) << error;
    engine::SceneManager& scenes = world->Scenes();
    scenes.SetBuildList({{"Game", "scenes/Game.json"}});
    scenes.SetBuilder([this](const engine::BuildEntry& e, auto& roots, auto& errors) {
      return library.BuildScene(e, roots, errors);
    });
    ASSERT_TRUE(scenes.LoadScene("Game"));
    world->RunFrames(frames);
  }
};

TEST_F(GameSceneTest, RunsHeadlessAndLeavesTheVersionAndCurrenciesInTheSave) {
  int initialized = 0, started = 0;
  engine::ScopedConnection a = Orvane::GameInitializer::OnGameSceneInitialized.Add([&] { ++initialized; });
  engine::ScopedConnection b = Orvane::LevelManagement::LevelManager::OnStartGame.Add([&] { ++started; });
  test::LogCapture log;
  Run(5);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
  EXPECT_EQ(initialized, 1);
  EXPECT_EQ(started, 1);
  EXPECT_TRUE(log.Contains("Game save reset because of new save version"));
  ASSERT_NE(KobResources::KobUtils::ObjectPool::Instance(), nullptr);
  EXPECT_EQ(KobResources::KobUtils::ObjectPool::Instance()->FreeCount("Coin"), 16u);
  for (const char* name : {"Default", "Iron", "Gold"})
    EXPECT_EQ(Orvane::CurrencyManager::GetCurrencyValue(name), 0) << name;

  Orvane::CurrencyManager::AddCurrency(25, "Iron");  // the scripted change
  world->RunFrames(2);
  world.reset();  // quit: the store is flushed to the file

  Run(2);
  engine::KeyValueStore& store = engine::Store();
  EXPECT_EQ(store.GetInt("SaveVersion"), 1);
  EXPECT_EQ(store.GetString("Currency-Iron"), "25");
  EXPECT_EQ(Orvane::CurrencyManager::GetCurrencyValue("Iron"), 25);  // the second run did not wipe
}

// The start zone's formations: each spot holds one; a formation broken in a run is not saved, so
// after a restart its spot stands a whole one again, and nothing is made twice.
TEST_F(GameSceneTest, EachFormationSpotHoldsOneFormationAndARestartMakesABrokenOneWhole) {
  auto formations = [this] {
    std::vector<Orvane::MiningStructure*> found;
    world->FindObjectsOfType(found);
    return found;
  };
  auto eachSpotHoldsOne = [this] {
    std::vector<Orvane::RespawnableSpot*> spots;
    world->FindObjectsOfType(spots);
    for (const Orvane::RespawnableSpot* spot : spots)
      EXPECT_EQ(spot->GetObject().ChildCount(), 1u) << spot->GetObject().Name();
    return spots.size();
  };
  Run(5);
  const std::size_t spots = eachSpotHoldsOne();
  ASSERT_GT(spots, 0u) << "no formation in the start zone";
  ASSERT_EQ(formations().size(), spots);
  Orvane::MiningStructure* broken = formations().front();
  const std::string spot = broken->GetObject().Parent()->Name();
  for (int hit = 0; hit < broken->hitsToBreak; ++hit) broken->GetHit(1.0, broken->GetTransform().Position(), {0, 0, 1});
  EXPECT_EQ(broken->currentHP, 0.0);
  world->RunFrames(3);
  world.reset();

  Run(5);
  EXPECT_EQ(eachSpotHoldsOne(), spots);
  ASSERT_EQ(formations().size(), spots);
  for (const Orvane::MiningStructure* f : formations())
    EXPECT_EQ(f->currentHP, f->hitsToBreak)
        << f->GetObject().Parent()->Name()
        << (spot == f->GetObject().Parent()->Name() ? " (broken before the restart)" : "");
}

// The HUD's level is the place in the chain of the zone the game is in: a restart in the saved
// second zone shows "Level 2" and the bar's second icon as the current one.
TEST_F(GameSceneTest, TheHudShowsTheLevelOfTheSavedZone) {
  const auto levelShown = [this] {
    std::vector<Orvane::LevelIndicator*> found;
    world->FindObjectsOfType(found);
    return found.size() == 1 && found[0]->textLevel ? found[0]->textLevel->text : std::string("(no indicator)");
  };
  Run(3);
  EXPECT_EQ(levelShown(), "Level 1");
  engine::Store().SetString("LastZone", "Zone02");
  world.reset();

  Run(3);
  EXPECT_EQ(levelShown(), "Level 2");
  std::vector<Kobblet::ProgressBar::ProgressionIcon*> icons;
  world->FindObjectsOfType(icons);
  std::string statuses;
  for (auto* icon : icons)
    if (icon->GetObject().ActiveSelf()) statuses += std::to_string(static_cast<int>(icon->status));
  EXPECT_EQ(statuses, "2100") << "completed, current, then the zones ahead";
}

}  // namespace
