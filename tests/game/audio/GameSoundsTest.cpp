// The game's sounds: each event the game raises plays the clip the sound table names for it, the
// ride loops while the train moves, the music starts with the scene, and every cue of the
// shipped table names a clip the content holds.
#include "game/audio/GameSounds.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/audio/AudioService.h"
#include "engine/audio/SoundFiles.h"
#include "engine/ui/Button.h"
#include "game/economy/CurrencyCollectable.h"
#include "game/economy/PowerUpgradeTable.h"
#include "game/economy/UpgradeScreen.h"
#include "game/flow/TutorialPanel.h"
#include "game/menu/GameSettings.h"
#include "game/mining/CollectableOre.h"
#include "game/mining/MiningBlock.h"
#include "game/train/RailSegment.h"
#include "game/train/Train.h"
#include "game/train/TrainStation.h"
#include "game/train/Wagon_GoldOreBuyer.h"
#include "game/train/Wagon_Passengers.h"
#include "tests/game/mining/ContentWorld.h"

namespace {

using Orvane::GameSounds;

// Loads a scene with nothing but a GameSounds component and its table, then lets the tests raise
// the game's events by hand and ask the AudioService what it played. The audio reference can be
// bound from world because base classes are built before members.
struct GameSoundsTest : ::testing::Test, mining_test::ContentWorld {
  engine::AudioService& audio = world.GetSubsystem<engine::AudioService>();
  GameSounds* sounds = nullptr;

  GameSoundsTest() {
    // In this brace form a list of pairs that start with a string becomes a JSON object, and one
    // more pair of braces around it makes an array holding that object.
    const nlohmann::json scene = {
        {"objects",
         {{{"name", "Sounds"}, {"components", {{{"type", "GameSounds"}, {"sounds", "tables/Sounds.json"}}}}}}}};
    EXPECT_TRUE(Load("Sounds", scene)) << (errors.empty() ? "" : errors[0]);
    sounds = world.Find("Sounds")->GetComponent<GameSounds>();
    Frame();
  }

  // A component of that type on a switched-off object, so none of its hooks run.
  template <class T>
  T& Idle() {
    engine::Object* o = world.CreateObject("Idle");
    // Has to come before AddComponent, or the component would join an active object.
    o->SetActive(false);
    return *o->AddComponent<T>();
  }

  // The clip played in this frame after `raise`, or "" when none.
  std::string Heard(const std::function<void()>& raise) {
    // A new frame first, so that a clip from an earlier call has a lower frame number: if the last
    // clip played in frame 7 and raise runs silently in frame 8, 7 >= 8 fails and the result is
    // empty. The clip must be played inside raise itself, as no frame follows it, and of several
    // clips the last is returned.
    Frame();
    const long frame = world.Clock().frameCount;
    raise();
    return !audio.Played().empty() && audio.Played().back().frame >= frame ? audio.Played().back().name : "";
  }
};

TEST_F(GameSoundsTest, EachGameEventPlaysTheClipItsCueNames) {
  auto& block = Idle<Orvane::MiningBlock>();
  auto& ore = Idle<Orvane::CollectableOre>();
  auto& coin = Idle<Orvane::CoinUI::CurrencyCollectable>();
  auto& station = Idle<Orvane::TrainStation>();
  auto& button = Idle<engine::Button>();
  Orvane::PowerUpgradeTable power;
  power.type = "Power";  // stored level 0: announcing 0 is no purchase
  struct Case {
    const char* what;
    std::function<void()> raise;
    const char* clip;  // "" for silence
  };
  // The lambdas run later, in the loop, and share one block and one coin, so those that depend on
  // a name set it right before they raise. Clay has no cue of its own and gets hit-mid. The coin
  // event stays silent for Iron, since an ore piece is heard through OnBlockCollected.
  const Case cases[] = {
      {"a hit on the softest block",
       [&] { block.blockName = "Block01", Orvane::MiningBlock::OnBlockHit.Raise(block, {}); }, "hit-soft"},
      {"a hit on the hardest block",
       [&] { block.blockName = "Block05", Orvane::MiningBlock::OnBlockHit.Raise(block, {}); }, "hit-hard"},
      {"a hit on a kind the table lacks",
       [&] { block.blockName = "Clay", Orvane::MiningBlock::OnBlockHit.Raise(block, {}); }, "hit-mid"},
      {"a block mined out", [&] { Orvane::MiningBlock::OnBlockMined.Raise(block); }, "block-break"},
      {"an ore piece picked up", [&] { Orvane::CollectableOre::OnBlockCollected.Raise(ore); }, "ore-pickup"},
      {"a coin picked up",
       [&] { coin.currencyName = "Default", Orvane::CoinUI::CurrencyCollectable::OnAnyCollected.Raise(coin); },
       "coin-pickup"},
      {"an ore piece's own pickup",
       [&] { coin.currencyName = "Iron", Orvane::CoinUI::CurrencyCollectable::OnAnyCollected.Raise(coin); }, ""},
      {"iron thrown onto the rail", [&] { Orvane::RailSegment::OnMustThrowIron.Raise(button.GetObject(), 1); },
       "iron-throw"},
      {"a segment finished", [] { Orvane::RailSegment::OnAnySegmentBuilt.Raise(); }, "segment-built"},
      {"the train at a station", [&] { Orvane::TrainStation::OnTrainArrivedAtStation.Raise(station, {}); },
       "station-bell"},
      {"passengers seated", [] { Orvane::Wagon_Passengers::EndExchangeWithoutWagon(); }, "all-aboard"},
      {"an upgrade bought", [&] { Orvane::UpgradeScreen::OnUpgradeBought.Raise(power, 1); }, "purchase"},
      {"the stored level announced", [&] { Orvane::UpgradeScreen::OnUpgradeBought.Raise(power, 0); }, ""},
      {"gold sold", [] { Orvane::Wagon_GoldOreBuyer::OnOreBought.Raise(); }, "purchase"},
      {"a button tapped", [&] { engine::Button::OnAnyClick.Raise(button); }, "button-tap"},
      {"a tutorial step started", [] { Orvane::TutorialPanel::OnStartTutorialStep.Raise(2); }, "hint"},
      {"the tutorial over", [] { Orvane::TutorialPanel::OnStartTutorialStep.Raise(8); }, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Heard(c.raise), c.clip);
  }
}

TEST_F(GameSoundsTest, TheRideLoopsFromTheStartUntilTheBrakes) {
  // Two clips are played here, train-start and then the ride, which Heard returns as the later
  // one.
  EXPECT_EQ(Heard([] { Orvane::Train::OnTrainStartedMoving.Raise(); }), "train-ride");
  // Heard runs no frame after the raise, so the clock still shows the frame in which train-start
  // was played.
  EXPECT_TRUE(audio.PlayedSince("train-start", world.Clock().frameCount));
  EXPECT_TRUE(audio.Looping("train-ride"));
  EXPECT_EQ(Heard([] { Orvane::Train::OnTrainStoppedMoving.Raise(); }), "train-brake");
  EXPECT_FALSE(audio.Looping("train-ride"));
}

TEST_F(GameSoundsTest, TheMusicStartsWithTheSceneAndStopsWhenTheSoundsGo) {
  EXPECT_EQ(audio.MusicName(), "music");
  // From here on the fixture's sounds pointer must not be used, as its component goes with the
  // object.
  world.Destroy(world.Find("Sounds"));
  Frame();
  EXPECT_EQ(audio.MusicName(), "");
  // The event is static and outlives the scene, so a listener that stayed subscribed would be
  // called for a destroyed component.
  EXPECT_EQ(Heard([] { Orvane::RailSegment::OnAnySegmentBuilt.Raise(); }), "") << "no listener is left behind";
}

TEST_F(GameSoundsTest, ASettingsSwitchMutesTheMusicAtOnce) {
  ASSERT_TRUE(audio.MusicOn());
  Orvane::GameSettings::Set(Orvane::Setting::Music, false);
  EXPECT_FALSE(audio.MusicOn()) << "before the frame ends";
  EXPECT_TRUE(audio.SoundOn());
  Orvane::GameSettings::Set(Orvane::Setting::Music, true);
  EXPECT_TRUE(audio.MusicOn());
}

TEST_F(GameSoundsTest, EveryCueOfTheShippedTableNamesAClipTheContentHolds) {
  ASSERT_TRUE(sounds->sounds);
  // Problem returns an empty string for a usable clip and otherwise a text, which the failed
  // comparison prints; the loop then goes on, so one run reports every bad cue.
  for (const auto& [event, cue] : sounds->sounds->cues) {
    SCOPED_TRACE(event);
    EXPECT_EQ(engine::SoundFiles::Problem(ORVANE_SOURCE_DIR "/content", cue.clip), "");
  }
}

}  // namespace
