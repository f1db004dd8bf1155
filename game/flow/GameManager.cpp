/*
 * Keeps the player's progress in the store and routes level loads to the live game manager. The
 * static getters and setters go to the store on each call, so they need no manager, while
 * Randomizing and LoadNextLevel depend on the instance. Load requests are announced through the
 * static signals; choosing and loading the next level is left to the derived family.
 */
#include "game/flow/GameManager.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Operations.h"
#include "engine/core/World.h"
#include "engine/store/StoreService.h"

namespace Orvane::LevelManagement {

engine::Signal<GameManager, const std::string&, int> GameManager::OnLoadingScene;
engine::Signal<GameManager, const std::string&, int> GameManager::OnLoadingFirstScene;
engine::Signal<GameManager, const std::string&, int> GameManager::OnSceneReset;
engine::Signal<GameManager> GameManager::OnInitialization;

namespace {
// The key is tested first so that an absent value reads as -1 and stays distinct from a stored 0,
// which is a valid chapter or level.
int ReadInt(const char* key) {
  return engine::Store().HasKey(key) ? engine::Store().GetInt(key) : GameManager::NotFound;
}
}  // namespace

int GameManager::CurrentChapter() { return ReadInt(kCurrentChapterKey); }
void GameManager::SetCurrentChapter(int value) { engine::Store().SetInt(kCurrentChapterKey, value); }
int GameManager::CurrentChapterLevel() { return ReadInt(kCurrentChapterLevelKey); }
void GameManager::SetCurrentChapterLevel(int value) { engine::Store().SetInt(kCurrentChapterLevelKey, value); }
int GameManager::FakeLevel() { return ReadInt(kFakeLevelKey); }
void GameManager::SetFakeLevel(int value) { engine::Store().SetInt(kFakeLevelKey, value); }

std::string GameManager::LastLevel() {
  return engine::Store().HasKey(kLastLevelKey) ? engine::Store().GetString(kLastLevelKey) : NotFoundStr;
}
void GameManager::SetLastLevel(const std::string& value) { engine::Store().SetString(kLastLevelKey, value); }

bool GameManager::IsInstanced() { return Instance() != nullptr; }

bool GameManager::Randomizing() {
  const GameManager* live = Instance();
  return live && live->randomizing;
}

void GameManager::ResetLevel() {
  if (!engine::World::HasCurrent()) return;
  engine::SceneManager& scenes = engine::World::Current().Scenes();
  const std::string active = scenes.ActiveSceneName();
  // Raised before the load is requested, so listeners run while the old scene is still active.
  RaiseOnSceneReset(active, FakeLevel());
  scenes.LoadScene(active);
}

void GameManager::LoadNextLevel() {
  if (GameManager* live = Instance())
    live->LoadNextLevelInternal();
  else
    engine::Log::Error("[GameManager] LoadNextLevel needs a game manager, and none is loaded");
}

void GameManager::RaiseOnLoadingScene(const std::string& levelScene, int fakeLevel) {
  OnLoadingScene.Raise(levelScene, fakeLevel);
}
void GameManager::RaiseOnLoadingFirstScene(const std::string& levelScene, int fakeLevel) {
  OnLoadingFirstScene.Raise(levelScene, fakeLevel);
}
void GameManager::RaiseOnSceneReset(const std::string& levelScene, int fakeLevel) {
  OnSceneReset.Raise(levelScene, fakeLevel);
}
void GameManager::RaiseOnInitialization() { OnInitialization.Raise(); }

void GameManager::LoadSpecificLevel(const std::string& levelName) { RaiseOnLoadingScene(levelName, FakeLevel()); }

bool GameManager::OnAwake() {
  // An object refused by the singleton base announces nothing and writes no progress.
  if (!SingletonBase::OnAwake()) return false;
  // Listeners run before the fake level is seeded, so on a fresh save they read FakeLevel() as -1.
  RaiseOnInitialization();
  if (FakeLevel() == NotFound) SetFakeLevel(1);
  return true;
}

std::string GameManager::LoadLine(const std::string& levelName) const {
  // The level comes before the chapter, both counted from 0: level 2 of chapter 0 gives "2-0".
  const std::string where =
      randomizing ? std::string("Random") : fmt::format("{}-{}", CurrentChapterLevel(), CurrentChapter());
  return fmt::format("{} ({})(Fake Level {}) being loaded", where, levelName, FakeLevel());
}

void GameManager::LogLoad(const std::string& levelName) const {
  if (debugGameManagement) engine::Log::Info("{}", LoadLine(levelName));
}

namespace {
// The comma operator discards what Register returns and yields true, so static initialisation
// performs the registration.
const bool kRegistered =
    (engine::Operations::Register<GameManager>("LoadNextLevel", &GameManager::LoadNextLevelNow), true);
}  // namespace

}  // namespace Orvane::LevelManagement
