/*
 * Checks when the save cleaner empties the key-value store and how saved values get their keys.
 * The tests write raw keys through the fixture's store and read them back through SaveSystem or
 * the Persistent types, or the other way round, so both sides must agree on the key. SetUp creates
 * the scene "Game", which is why a value named Flag is found under GameFlag.
 */
#include <gtest/gtest.h>

#include "engine/app/EngineWorld.h"
#include "engine/core/World.h"
#include "engine/store/StoreService.h"
#include "game/flow/PersistentBool.h"
#include "game/flow/PersistentFloat.h"
#include "game/flow/PersistentInt.h"
#include "game/flow/PersistentString.h"
#include "game/flow/SaveCleaner.h"
#include "game/flow/SaveSystem.h"
#include "game/utils/TestLogCapture.h"

namespace {

struct SaveTest : ::testing::Test {
  engine::EngineWorld world;
  engine::KeyValueStore& store = engine::Store();
  void SetUp() override { world.Scenes().CreateScene("Game"); }
  // A run of the game scene: the cleaner wakes when its object is created.
  void RunCleaner(int version) {
    engine::Object* o = world.CreateObject("SaveCleaner");
    // Kept inactive until currentSaveVersion is set, because the cleaner compares versions as it
    // wakes.
    o->SetActive(false);
    o->AddComponent<Kobblet::SaveCleaner>()->currentSaveVersion = version;
    o->SetActive(true);
    world.Destroy(o);
  }
};

constexpr const char* kWipeLine = "Game save reset because of new save version";

TEST_F(SaveTest, FirstRunWipesOnceAndWritesTheVersion) {
  test::LogCapture log;
  RunCleaner(1);
  EXPECT_EQ(store.Keys(), (std::vector<std::string>{"SaveVersion"}));
  EXPECT_EQ(store.GetInt("SaveVersion"), 1);
  store.SetString("Currency-Gold", "12");
  RunCleaner(1);  // the next run does nothing
  EXPECT_TRUE(store.HasKey("Currency-Gold"));
  EXPECT_EQ(log.Count(kWipeLine, engine::LogLevel::Info), 1);
}

TEST_F(SaveTest, ARaisedVersionWipesEveryKeyScopedOrNot) {
  store.SetInt("SaveVersion", 1);
  store.SetString("Currency-Default", "30");
  store.SetInt("TutorialStep", 4);
  // Stored under the scene's name, as GameCurrentPlaytime, so the wipe has a scoped key to remove
  // beside the bare ones.
  Orvane::SaveSystem::SetFloat("CurrentPlaytime", 12.0f);
  RunCleaner(2);
  EXPECT_EQ(store.Keys(), (std::vector<std::string>{"SaveVersion"}));
  EXPECT_EQ(store.GetInt("SaveVersion"), 2);
}

TEST_F(SaveTest, AnEqualOrHigherStoredVersionOrVersionZeroLeavesTheStoreAlone) {
  struct Case {
    int stored;  // -1: absent
    int build;
  };
  // A newer save, an equal one, and none at all with build 0: an absent version counts as 0, which
  // is not below 0, so nothing is wiped or written.
  for (const Case c : {Case{3, 2}, Case{2, 2}, Case{-1, 0}}) {
    store.DeleteAll();
    if (c.stored >= 0) store.SetInt("SaveVersion", c.stored);
    store.SetInt("TutorialStep", 4);
    test::LogCapture log;
    RunCleaner(c.build);
    EXPECT_TRUE(store.HasKey("TutorialStep")) << c.stored << " " << c.build;
    EXPECT_EQ(store.HasKey("SaveVersion"), c.stored >= 0);
    // The default of -1 matches the marker for an absent key, so one check serves all three cases.
    EXPECT_EQ(store.GetInt("SaveVersion", -1), c.stored);
    EXPECT_FALSE(log.Contains(kWipeLine));
  }
}

TEST_F(SaveTest, KeysAreScopedByTheSceneActiveAtEachCall) {
  engine::Scene& a = world.Scenes().CreateScene("A");
  engine::Scene& b = world.Scenes().CreateScene("B");
  const Orvane::PersistentFloat playtime("CurrentPlaytime");
  world.Scenes().SetActiveScene(a);
  playtime.SetValue(1.5f);
  world.Scenes().SetActiveScene(b);
  EXPECT_EQ(playtime.Value(), 0.0f);
  playtime.SetValue(7.25f);
  world.Scenes().SetActiveScene(a);
  EXPECT_EQ(playtime.Value(), 1.5f);
  EXPECT_EQ(store.GetFloat("ACurrentPlaytime"), 1.5f);
  EXPECT_EQ(store.GetFloat("BCurrentPlaytime"), 7.25f);
  EXPECT_FALSE(store.HasKey("CurrentPlaytime"));
  // SaveSystem puts the active scene's name in front, so with A active this finds ACurrentPlaytime
  // although the bare key is absent.
  EXPECT_TRUE(Orvane::SaveSystem::HasKey("CurrentPlaytime"));
  Orvane::SaveSystem::DeleteKey("CurrentPlaytime");
  EXPECT_FALSE(store.HasKey("ACurrentPlaytime"));
  EXPECT_TRUE(store.HasKey("BCurrentPlaytime"));
}

TEST_F(SaveTest, PersistentValuesReadAndWriteTheStoreEveryTime) {
  // Any nonzero number should read as true, while writing true stores exactly 1, so the 5 is
  // replaced below.
  store.SetInt("GameFlag", 5);
  const Orvane::PersistentBool flag("Flag");
  EXPECT_TRUE(flag.Value());
  flag.SetValue(true);
  EXPECT_EQ(store.GetInt("GameFlag"), 1);
  flag.SetValue(false);
  EXPECT_EQ(store.GetInt("GameFlag"), 0);

  const Orvane::PersistentString name("Name");
  EXPECT_EQ(name.Value(), "");
  store.SetString("GameName", "Ada");  // changed behind its back: no cache
  EXPECT_EQ(name.Value(), "Ada");

  const Orvane::PersistentInt count("Count");
  count.SetValue(-4);
  EXPECT_EQ(store.GetInt("GameCount"), -4);
  EXPECT_EQ(Orvane::PersistentInt("Count").Value(), -4);
}

}  // namespace
