// The settings as the audio code reads them: on unless stored as 0, and one announcement per
// change of what they read.
#include "game/menu/GameSettings.h"

#include <gtest/gtest.h>

#include "engine/app/EngineWorld.h"
#include "engine/store/StoreService.h"

namespace {

using Orvane::GameSettings;
using Orvane::Setting;

// Both tests meet GameSettings at the integers behind it: one plants raw values in engine::Store()
// and reads the getters, the other calls Set and checks the stored integer with a running count of
// announcements. Each builds its own EngineWorld first.
TEST(GameSettings, StoredValuesReadAsOnUnlessZero) {
  engine::EngineWorld world;
  EXPECT_TRUE(GameSettings::SoundOn()) << "never set";
  EXPECT_TRUE(GameSettings::MusicOn()) << "never set";
  // 2 and -1 tell a not-zero rule apart from equals-one and greater-than-zero.
  for (auto [stored, on] : {std::pair{0, false}, {1, true}, {2, true}, {-1, true}}) {
    engine::Store().SetInt("SoundOn", stored);
    EXPECT_EQ(GameSettings::SoundOn(), on) << stored;
    EXPECT_TRUE(GameSettings::MusicOn()) << "a key of its own";
  }
}

TEST(GameSettings, SetStoresZeroOrOneAndAnnouncesOnlyRealChanges) {
  engine::EngineWorld world;
  int changes = 0;
  engine::ScopedConnection c = GameSettings::OnSettingsChanged.Add([&] { ++changes; });
  struct Case {
    Setting setting;
    bool on;
    const char* key;
    int stored, changesAfter;
  };
  // Rows share one store and counter, so order matters and changesAfter is a running total. The
  // first row stores 1 without announcing anything.
  for (const Case& k : {Case{Setting::Music, true, "MusicOn", 1, 0},  // on already, by default
                        Case{Setting::Music, false, "MusicOn", 0, 1}, Case{Setting::Music, false, "MusicOn", 0, 1},
                        Case{Setting::Sound, false, "SoundOn", 0, 2}, Case{Setting::Music, true, "MusicOn", 1, 3}}) {
    GameSettings::Set(k.setting, k.on);
    EXPECT_EQ(engine::Store().GetInt(k.key, -1), k.stored) << k.key << " " << k.on;
    EXPECT_EQ(changes, k.changesAfter) << k.key << " " << k.on;
  }
}

}  // namespace
