#pragma once
// The game's sounds by event name, a designer table (content/tables/Sounds.json):
//   {"type": "SoundTable", "cues": {"BlockMined": {"clip": "block-break", "volume": 0.8}}}
// The names GameSounds asks for are listed there; an event the table leaves out is silent.
#include <map>
#include <string>
#include <string_view>

#include "engine/data/Asset.h"
#include "game/audio/SoundCue.h"

namespace Orvane {

class SoundTable : public engine::Asset {
  ORVANE_ASSET(SoundTable)
 public:
  std::map<std::string, SoundCue> cues;

  void Reflect(engine::Visitor& v) override { v("cues", cues); }
  // Every clip a plain name and every volume within 0..1; the files are checked when played.
  std::string Validate() const override;
  // The cue of that event, or null.
  const SoundCue* Find(std::string_view event) const;
};

}  // namespace Orvane
