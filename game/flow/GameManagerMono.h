#pragma once
// The single-scene family: every level is the scene "LevelMono", built from the scenery of the
// current level design by the level manager that scene holds.
#include "engine/core/Reflect.h"
#include "game/flow/ChapterDBMono.h"
#include "game/flow/TypedGameManager.h"

namespace Orvane::LevelManagement::Monoscene {

class GameManagerMono : public TypedGameManager<LevelDesignRef> {
  ORVANE_COMPONENT(GameManagerMono)
 public:
  static constexpr const char* LoadSceneName = "LevelMono";

  engine::AssetRef<ChapterDBMono> chapterDB;

  void Reflect(engine::Visitor& v) override {
    TypedGameManager::Reflect(v);
    v("chapterDB", chapterDB);
  }
  std::string Validate() const override { return chapterDB ? std::string() : "chapterDB: a ChapterDBMono is needed"; }

  const ChapterDB<LevelDesignRef>* GetChapterDB() const override { return chapterDB.Get(); }
  // While randomizing a fresh draw from the pool on every read, else the current slot's level.
  static const LevelDesignMono* CurrentLevelDesign();

  void LoadSpecificLevel(const std::string& levelName) override;

 protected:
  bool OnAwake() override;
  void LoadNextLevelInternal() override;

 private:
  void LoadLevelScene();
};

}  // namespace Orvane::LevelManagement::Monoscene
