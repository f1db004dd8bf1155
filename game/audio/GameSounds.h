#pragma once
// Gives the game's events their sounds: listens to the static events of mining, pickups, rail
// building, the train, stations, passengers, purchases and every button tap, and plays the cue
// the sound table names for each (see content/tables/Sounds.json for the event names). It starts
// the music loop when the scene starts and keeps the ride loop running while the train moves.
// One per scene, on an object of its own: {"type": "GameSounds", "sounds": "tables/Sounds.json"}.
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "game/audio/SoundTable.h"

namespace Orvane {

class GameSounds final : public engine::Behaviour {
  ORVANE_COMPONENT(GameSounds)
 public:
  // Event names looked up in the table.
  static constexpr const char* kBlockHit = "BlockHit";  // "BlockHit.<block kind>" first, then this
  static constexpr const char* kBlockMined = "BlockMined";
  static constexpr const char* kOrePickup = "OrePickup";
  static constexpr const char* kPickup = "Pickup";  // "Pickup.<currency>": a coin or other pickup
  static constexpr const char* kIronThrown = "IronThrown";
  static constexpr const char* kSegmentBuilt = "SegmentBuilt";
  static constexpr const char* kTrainStarted = "TrainStarted";
  static constexpr const char* kTrainRiding = "TrainRiding";  // loops while the train moves
  static constexpr const char* kTrainBraking = "TrainBraking";
  static constexpr const char* kStationBell = "StationBell";
  static constexpr const char* kAllAboard = "AllAboard";
  static constexpr const char* kUpgradeBought = "UpgradeBought";
  static constexpr const char* kOreSold = "OreSold";
  static constexpr const char* kButtonTap = "ButtonTap";
  static constexpr const char* kTutorialHint = "TutorialHint";
  static constexpr const char* kMusic = "Music";  // the music loop, from the scene's start

  engine::AssetRef<SoundTable> sounds;

  void Reflect(engine::Visitor& v) override { v("sounds", sounds); }
  std::string Validate() const override;

  // Plays the event's cue; false (and silent) when the table has none.
  bool Cue(std::string_view event);
  // `prefix.detail` when the table has it, else `prefix`.
  bool Cue(std::string_view prefix, std::string_view detail);
  // The tutorial's hook: a hint sound whenever a tutorial step starts.
  void OnTutorialStep(int step);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void ListenToMining();
  void ListenToRailAndTrain();
  void ListenToShopping();
  void TrainStarted();
  void TrainStopped();
};

}  // namespace Orvane
