#include "game/menu/GameSettings.h"

#include "engine/store/StoreService.h"

namespace Orvane {

engine::Signal<GameSettings> GameSettings::OnSettingsChanged;

const char* GameSettings::KeyOf(Setting setting) { return setting == Setting::Sound ? kSoundOnKey : kMusicOnKey; }

// Any value but 0 reads as on, so a hand-edited save with 2 still plays sound.
bool GameSettings::IsOn(Setting setting) { return engine::Store().GetInt(KeyOf(setting), 1) != 0; }

void GameSettings::Set(Setting setting, bool on) {
  const bool changed = IsOn(setting) != on;
  engine::Store().SetInt(KeyOf(setting), on ? 1 : 0);
  if (changed) OnSettingsChanged.Raise();
}

}  // namespace Orvane
