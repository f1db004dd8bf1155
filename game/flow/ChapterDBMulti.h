#pragma once
// The chapter database of the multi-scene family: each slot names a scene.
#include "game/flow/ChapterDB.h"
#include "game/flow/SceneString.h"

namespace Orvane::LevelManagement::Multiscene {

class ChapterDBMulti : public ChapterDB<SceneString> {
  ORVANE_ASSET(ChapterDBMulti)
 public:
  std::string Validate() const override;
};

}  // namespace Orvane::LevelManagement::Multiscene
