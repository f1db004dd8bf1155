// The wipe behind "Reset progress": everything goes but the player's switches and the save
// version, and only those that were stored come back.
#include "game/menu/ProgressReset.h"

#include <gtest/gtest.h>

#include "engine/app/EngineWorld.h"
#include "engine/store/StoreService.h"

namespace {

TEST(ProgressReset, WipeKeepsOnlyTheStoredSettingsAndSaveVersion) {
  engine::EngineWorld world;
  engine::KeyValueStore& store = engine::Store();
  store.SetString("Currency-Iron", "120");
  store.SetInt("UpgradeLevel:Power", 3);
  store.SetFloat("Train-Distance", 12.5f);
  store.SetInt("SoundOn", 0);
  store.SetInt("SaveVersion", 1);
  Orvane::ProgressReset::WipeStore(store);
  EXPECT_EQ(store.Keys(), (std::vector<std::string>{"SaveVersion", "SoundOn"})) << "MusicOn was never set";
  EXPECT_EQ(store.GetInt("SoundOn", -1), 0);
  EXPECT_EQ(store.GetInt("SaveVersion"), 1);

  Orvane::ProgressReset::WipeStore(store);
  EXPECT_EQ(store.Keys(), (std::vector<std::string>{"SaveVersion", "SoundOn"})) << "a second wipe changes nothing";
}

}  // namespace
