#include "game/audio/SoundTable.h"

#include "engine/audio/SoundFiles.h"

namespace Orvane {

std::string SoundTable::Validate() const {
  for (const auto& [event, cue] : cues) {
    if (!engine::SoundFiles::ValidName(cue.clip))
      return "cues." + event + ".clip: '" + cue.clip + "' is not a sound name (letters, digits, '-' and '_')";
    if (!(cue.volume >= 0.0f && cue.volume <= 1.0f)) return "cues." + event + ".volume must lie within 0..1";
  }
  return {};
}

const SoundCue* SoundTable::Find(std::string_view event) const {
  for (const auto& [name, cue] : cues)  // a score of cues: no key is built for a lookup
    if (name == event) return &cue;
  return nullptr;
}

ORVANE_REGISTER_ASSET(SoundTable);

}  // namespace Orvane
