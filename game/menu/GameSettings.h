#pragma once
// The player's settings, kept in the store: sound and music, each on (1) or off (0), on when
// never set. The audio code reads the same keys and listens to OnSettingsChanged, which is raised
// after every change of a value, so a setting takes effect the moment it is switched.
#include "engine/core/Event.h"
#include "engine/core/Reflect.h"
#include "engine/core/Signal.h"

namespace Orvane {

enum class Setting { Sound, Music };

class GameSettings {
 public:
  static constexpr const char* kSoundOnKey = "SoundOn";  // int 0/1, default 1
  static constexpr const char* kMusicOnKey = "MusicOn";  // int 0/1, default 1

  static engine::Signal<GameSettings> OnSettingsChanged;

  static bool SoundOn() { return IsOn(Setting::Sound); }
  static bool MusicOn() { return IsOn(Setting::Music); }
  static bool IsOn(Setting setting);
  // Stores the value; raises OnSettingsChanged when that changes what IsOn reads.
  static void Set(Setting setting, bool on);
  static const char* KeyOf(Setting setting);
};

}  // namespace Orvane

template <>
struct engine::EnumNames<Orvane::Setting> {
  static constexpr engine::EnumEntry entries[] = {{"Sound", 0}, {"Music", 1}};
};
