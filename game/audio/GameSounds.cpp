#include "game/audio/GameSounds.h"

#include <string>

#include "engine/audio/AudioService.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/store/StoreService.h"
#include "engine/ui/Button.h"
#include "game/economy/CurrencyCollectable.h"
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

namespace Orvane {

std::string GameSounds::Validate() const { return sounds ? std::string() : "sounds must name a SoundTable"; }

bool GameSounds::Cue(std::string_view event) {
  const SoundCue* cue = sounds ? sounds->Find(event) : nullptr;
  if (cue) engine::Audio().Play(cue->clip, cue->volume);
  return cue != nullptr;
}

bool GameSounds::Cue(std::string_view prefix, std::string_view detail) {
  std::string name;
  name.reserve(prefix.size() + 1 + detail.size());
  name.append(prefix).append(".").append(detail);
  return Cue(name) || Cue(prefix);
}

// A hint chimes as it comes up; the start raised when the tutorial ends or is skipped shows no hint.
void GameSounds::OnTutorialStep(int step) {
  if (step <= TutorialPanel::kLastStep) Cue(kTutorialHint);
}

void GameSounds::Awake() {
  ListenToMining();
  ListenToRailAndTrain();
  ListenToShopping();
  ListenForLife(engine::Button::OnAnyClick, [this](engine::Button&) { Cue(kButtonTap); });
  // A switch in the settings is heard at once, before the frame ends.
  ListenForLife(GameSettings::OnSettingsChanged, [] { engine::Audio().SyncSwitches(); });
  ListenForLife(TutorialPanel::OnStartTutorialStep, [this](int step) { OnTutorialStep(step); });
}

void GameSounds::ListenToMining() {
  ListenForLife(MiningBlock::OnBlockHit, [this](MiningBlock& block, glm::vec3) { Cue(kBlockHit, block.BlockName()); });
  ListenForLife(MiningBlock::OnBlockMined, [this](MiningBlock&) { Cue(kBlockMined); });
  ListenForLife(CollectableOre::OnBlockCollected, [this](CollectableOre&) { Cue(kOrePickup); });
  // An ore piece's own pickup credits its ore too; the table names sounds for coins only.
  ListenForLife(CoinUI::CurrencyCollectable::OnAnyCollected,
                [this](CoinUI::CurrencyCollectable& pickup) { Cue(kPickup, pickup.currencyName); });
}

void GameSounds::ListenToRailAndTrain() {
  ListenForLife(RailSegment::OnMustThrowIron, [this](engine::Object&, int) { Cue(kIronThrown); });
  ListenForLife(RailSegment::OnAnySegmentBuilt, [this] { Cue(kSegmentBuilt); });
  ListenForLife(Train::OnTrainStartedMoving, [this] { TrainStarted(); });
  ListenForLife(Train::OnTrainStoppedMoving, [this] { TrainStopped(); });
  ListenForLife(TrainStation::OnTrainArrivedAtStation,
                [this](TrainStation&, const TrainStation::Passengers&) { Cue(kStationBell); });
  ListenForLife(Wagon_Passengers::OnFinishedPassengerLoadUnload, [this] { Cue(kAllAboard); });
}

void GameSounds::ListenToShopping() {
  // The screen also raises this on its first frame to announce each stored level; a purchase is
  // the one raise whose level is above the stored one (the store is written after the raise).
  ListenForLife(UpgradeScreen::OnUpgradeBought, [this](const UpgradeTable& table, int level) {
    if (level > engine::Store().GetInt(UpgradeScreen::SaveKey(table), 0)) Cue(kUpgradeBought);
  });
  ListenForLife(Wagon_GoldOreBuyer::OnOreBought, [this] { Cue(kOreSold); });
}

void GameSounds::TrainStarted() {
  Cue(kTrainStarted);
  if (const SoundCue* ride = sounds ? sounds->Find(kTrainRiding) : nullptr)
    engine::Audio().StartLoop(ride->clip, ride->volume);
}

void GameSounds::TrainStopped() {
  if (const SoundCue* ride = sounds ? sounds->Find(kTrainRiding) : nullptr) engine::Audio().StopLoop(ride->clip);
  Cue(kTrainBraking);
}

void GameSounds::Start() {
  if (const SoundCue* music = sounds ? sounds->Find(kMusic) : nullptr)
    engine::Audio().PlayMusic(music->clip, music->volume);
}

void GameSounds::OnDestroy() {
  engine::AudioService& audio = engine::Audio();
  if (const SoundCue* ride = sounds ? sounds->Find(kTrainRiding) : nullptr) audio.StopLoop(ride->clip);
  if (const SoundCue* music = sounds ? sounds->Find(kMusic) : nullptr; music && audio.MusicName() == music->clip)
    audio.StopMusic();
}

ORVANE_REGISTER_COMPONENT(GameSounds);

}  // namespace Orvane
