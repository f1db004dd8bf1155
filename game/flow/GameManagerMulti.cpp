#include "game/flow/GameManagerMulti.h"

#include <algorithm>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/store/StoreService.h"
#include "game/flow/LevelManager.h"
#include "game/flow/SaveCleaner.h"
#include "game/spine/Autopilot.h"

namespace Orvane::LevelManagement::Multiscene {

bool GameManagerMulti::OnAwake() {
  if (!GameManager::OnAwake()) return false;
  if (CurrentChapter() != NotFound && CurrentChapterLevel() != NotFound && !LastLevel().empty()) {
    if (chapterDB && CurrentChapter() >= chapterDB->ChapterCount()) randomizing = true;
    if (!LevelManager::IsInstanced()) LoadSpecificLevel(LastLevel());
    return true;
  }
  SetCurrentChapter(0);
  SetCurrentChapterLevel(0);
  if (LevelManager::IsInstanced()) return true;
  const ChapterSlot<SceneString>* first = chapterDB ? chapterDB->Slot(false, 0, 0) : nullptr;
  LoadSpecificLevel(first ? first->Level.SceneName : NotFoundStr);
  return true;
}

// Unlike the single-scene family the chapter keeps counting while randomizing.
void GameManagerMulti::LoadNextLevelInternal() {
  bool looping = randomizing;
  const Chapter<SceneString>* chapter = chapterDB ? chapterDB->ChapterInPlay(looping, CurrentChapter()) : nullptr;
  int next = CurrentChapterLevel() + 1;
  if (!chapter || next >= static_cast<int>(chapter->ChapterSlots.size())) {
    SetCurrentChapter(CurrentChapter() + 1);
    if (chapterDB && CurrentChapter() >= chapterDB->ChapterCount()) randomizing = looping = true;
    chapter = chapterDB ? chapterDB->ChapterInPlay(looping, CurrentChapter()) : nullptr;
    next = 0;
  }
  SetCurrentChapterLevel(next);
  std::string levelScene = chapter && next < static_cast<int>(chapter->ChapterSlots.size())
                               ? chapter->ChapterSlots[next].Level.SceneName
                               : NotFoundStr;
  if (levelScene.empty()) levelScene = DrawFromPool();
  SetLastLevel(levelScene);
  SetFakeLevel(FakeLevel() + 1);
  LogLoad(levelScene);
  RaiseOnLoadingScene(levelScene, FakeLevel());
  LoadOrStartOver(levelScene);
}

// A draw equal to the level just played moves on to the next entry, so a random scene never
// plays twice in a row unless the pool holds only it.
std::string GameManagerMulti::DrawFromPool() const {
  const auto& pool = chapterDB ? chapterDB->RandomLevelsPool : std::vector<SceneString>{};
  if (pool.empty()) return NotFoundStr;
  int index = engine::Random::Range(0, static_cast<int>(pool.size()));
  if (pool[index].SceneName == LastLevel()) {
    if (debugGameManagement) engine::Log::Info("Would repeat random level");
    index = (index + 1) % static_cast<int>(pool.size());
  }
  return pool[index].SceneName;
}

void GameManagerMulti::LoadSpecificLevel(const std::string& levelName) {
  GameManager::LoadSpecificLevel(levelName);
  LoadOrStartOver(levelName);
}

// The next level and the level a restart resumes are both checked against the build.
void GameManagerMulti::LoadOrStartOver(const std::string& levelName) {
  engine::SceneManager& scenes = GetObject().GetWorld()->Scenes();
  const auto& build = scenes.BuildList();
  if (std::any_of(build.begin(), build.end(), [&](const engine::BuildEntry& e) { return e.name == levelName; })) {
    scenes.LoadScene(levelName);
    return;
  }
  engine::KeyValueStore& store = engine::Store();
  if (store.HasKey(kSceneLoadProblemKey) && store.GetString(kSceneLoadProblemKey) == ORVANE_VERSION) {
    engine::Log::Error("Something wrong with the scene configuration!");
    return;
  }
  StartOverWithFreshSave(levelName);
}

// The old save stays whole in its kept file, so the progress can be recovered once the content
// is mended. Everything that survives scene loads is the old game's state and goes too, bar the
// bot, which plays whichever game runs.
void GameManagerMulti::StartOverWithFreshSave(const std::string& levelName) {
  engine::KeyValueStore& store = engine::Store();
  // The fresh save is of this build's save version, or the save-version wipe at the restart would
  // take the problem marker with it.
  const bool versioned = store.HasKey(Kobblet::SaveCleaner::kSaveVersionKey);
  const int saveVersion = store.GetInt(Kobblet::SaveCleaner::kSaveVersionKey);
  std::string movedTo, error;
  if (!store.StartOver(movedTo, error)) {
    engine::Log::Error(
        "[GameManager] Level scene '{}' cannot be loaded, and the save could not be kept aside ({}); "
        "going on with it",
        levelName, error);
    return;
  }
  engine::Log::Error(
      "[GameManager] Level scene '{}' cannot be loaded; the save was kept as '{}' and the game starts "
      "over from scene 0 with a fresh save",
      levelName, movedTo.empty() ? std::string("(in memory, nothing kept)") : movedTo);
  if (versioned) store.SetInt(Kobblet::SaveCleaner::kSaveVersionKey, saveVersion);
  store.SetString(kSceneLoadProblemKey, ORVANE_VERSION);
  engine::World& world = *GetObject().GetWorld();
  engine::Scene& persistent = world.Scenes().PersistentScene();
  std::vector<engine::Object*> roots;
  for (const auto& root : persistent.Roots()) roots.push_back(root.get());
  engine::World::DispatchGuard later(&world);  // this object goes too, once the call is over
  for (engine::Object* root : roots)
    if (!root->GetComponent<Autopilot>()) world.Destroy(root);
  world.Scenes().LoadScene(0);
}

}  // namespace Orvane::LevelManagement::Multiscene

ORVANE_REGISTER_COMPONENT(Orvane::LevelManagement::Multiscene::GameManagerMulti);
