#pragma once
// The chapter database of the single-scene family: each slot names a level design.
#include "engine/core/Reflect.h"
#include "game/flow/ChapterDB.h"
#include "game/flow/LevelDesignMono.h"

namespace Orvane::LevelManagement::Monoscene {

using LevelDesignRef = engine::AssetRef<LevelDesignMono>;

class ChapterDBMono : public ChapterDB<LevelDesignRef> {
  ORVANE_ASSET(ChapterDBMono)
 public:
  std::string Validate() const override {
    if (RandomLevelsPool.empty()) return "RandomLevelsPool: needs at least one level to draw once the chapters end";
    return ChapterDB::Validate();
  }
};

}  // namespace Orvane::LevelManagement::Monoscene
