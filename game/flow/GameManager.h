#pragma once
// The level-progression layer: which chapter and which level inside it the player has reached,
// the fake level (the number shown to the player, which keeps growing once the authored chapters
// run out), the choice of the next level and its load. The progress lives in the store only;
// `randomizing` is rebuilt at each creation from the stored chapter.
//
// Abstract: a family (one level scene with many sceneries, or a scene per level) says how the
// next level is chosen and loaded.
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "game/spine/SingletonBase.h"

namespace Orvane::LevelManagement {

class GameManager : public SingletonBase<GameManager> {
  ORVANE_COMPONENT(GameManager)
 public:
  static constexpr int NotFound = -1;
  static inline const std::string NotFoundStr;
  static constexpr const char* kCurrentChapterKey = "CurrentChapter";
  static constexpr const char* kCurrentChapterLevelKey = "CurrentChapterLevel";
  static constexpr const char* kFakeLevelKey = "FakeLevel";
  static constexpr const char* kLastLevelKey = "LastLevel";
  static constexpr const char* kSceneLoadProblemKey = "SceneLoadProblem";

  // (levelScene, fakeLevel)
  static engine::Signal<GameManager, const std::string&, int> OnLoadingScene;
  static engine::Signal<GameManager, const std::string&, int> OnLoadingFirstScene;
  static engine::Signal<GameManager, const std::string&, int> OnSceneReset;
  static engine::Signal<GameManager> OnInitialization;

  engine::Ref<engine::Object> cameraAndBackground;  // the camera and backdrop of the manager's own scene
  bool debugGameManagement = false;                 // log a line on every level load
  bool randomizing = false;                         // the authored chapters are exhausted

  void Reflect(engine::Visitor& v) override {
    SingletonBase::Reflect(v);
    v("cameraAndBackground", cameraAndBackground);
    v("debugGameManagement", debugGameManagement);
  }

  // Persisted progress; a getter reads NotFound (or NotFoundStr) while the key is absent, a
  // setter writes at once.
  static int CurrentChapter();
  static void SetCurrentChapter(int value);
  static int CurrentChapterLevel();
  static void SetCurrentChapterLevel(int value);
  static int FakeLevel();
  static void SetFakeLevel(int value);
  static std::string LastLevel();
  static void SetLastLevel(const std::string& value);

  static bool IsInstanced();
  static bool Randomizing();
  static bool IsTutorialLevel() { return FakeLevel() == 1; }
  // Loads the active scene again; the progress is untouched.
  static void ResetLevel();
  static void LoadNextLevel();
  // LoadNextLevel as content calls it by name ("LoadNextLevel"): developer shortcuts, buttons.
  void LoadNextLevelNow() { LoadNextLevel(); }

  static void RaiseOnLoadingScene(const std::string& levelScene, int fakeLevel);
  static void RaiseOnLoadingFirstScene(const std::string& levelScene, int fakeLevel);
  static void RaiseOnSceneReset(const std::string& levelScene, int fakeLevel);
  static void RaiseOnInitialization();

  // Levels in the chapter in play (the looping chapter while randomizing); 0 without a database.
  virtual int ChapterLevelCount() const { return 0; }

  // Base step: announces the load through OnLoadingScene.
  virtual void LoadSpecificLevel(const std::string& levelName);

  // "2-0 (Desert)(Fake Level 5) being loaded", or "Random (...)..." while randomizing.
  std::string LoadLine(const std::string& levelName) const;

 protected:
  bool OnAwake() override;
  virtual void LoadNextLevelInternal() = 0;
  void LogLoad(const std::string& levelName) const;
};

}  // namespace Orvane::LevelManagement
