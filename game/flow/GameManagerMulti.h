#pragma once
// The multi-scene family: every level is a scene of the build list, named by its chapter slot;
// the game manager lives in the shared scene "Game" and survives the level changes.
//
// A level scene that cannot be loaded keeps the player's save: the file is moved aside (as a
// broken store is), the game starts over from scene 0 with a fresh save that notes the problem
// under "SceneLoadProblem" (the application's version), and a second failure in the same version
// only logs.
#include "engine/core/Reflect.h"
#include "game/flow/ChapterDBMulti.h"
#include "game/flow/TypedGameManager.h"

namespace Orvane::LevelManagement::Multiscene {

class GameManagerMulti : public TypedGameManager<SceneString> {
  ORVANE_COMPONENT(GameManagerMulti)
 public:
  engine::AssetRef<ChapterDBMulti> chapterDB;

  void Reflect(engine::Visitor& v) override {
    TypedGameManager::Reflect(v);
    v("chapterDB", chapterDB);
  }
  std::string Validate() const override { return chapterDB ? std::string() : "chapterDB: a ChapterDBMulti is needed"; }

  const ChapterDB<SceneString>* GetChapterDB() const override { return chapterDB.Get(); }
  void LoadSpecificLevel(const std::string& levelName) override;

 protected:
  bool OnAwake() override;
  void LoadNextLevelInternal() override;

 private:
  std::string DrawFromPool() const;
  void LoadOrStartOver(const std::string& levelName);
  void StartOverWithFreshSave(const std::string& levelName);
};

}  // namespace Orvane::LevelManagement::Multiscene
