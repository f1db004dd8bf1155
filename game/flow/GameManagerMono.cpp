/*
 * Plays every level in one scene: progress moves through the chapter slots in the store, then the
 * same scene is loaded again. CurrentLevelDesign turns that progress into a design, so the new
 * progress has to be stored before the load.
 */
#include "game/flow/GameManagerMono.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"

namespace Orvane::LevelManagement::Monoscene {

bool GameManagerMono::OnAwake() {
  if (!GameManager::OnAwake()) return false;
  // If either value is missing both restart at 0, so a level is never paired with a chapter it was
  // not saved with.
  if (CurrentChapter() == NotFound || CurrentChapterLevel() == NotFound) {
    SetCurrentChapter(0);
    SetCurrentChapterLevel(0);
  } else if (chapterDB && CurrentChapter() >= chapterDB->ChapterCount()) {
    randomizing = true;
  }
  return true;
}

const LevelDesignMono* GameManagerMono::CurrentLevelDesign() {
  const ChapterDB<LevelDesignRef>* db = ChapterDatabase();
  if (!db) return nullptr;
  if (Randomizing()) {
    // An empty pool has no index to draw, so it gives null.
    if (db->RandomLevelsPool.empty()) return nullptr;
    return db->RandomLevelsPool[engine::Random::Range(0, static_cast<int>(db->RandomLevelsPool.size()))].Get();
  }
  const ChapterSlot<LevelDesignRef>* slot = CurrentLevelInfo();
  return slot ? slot->Level.Get() : nullptr;
}

// While randomizing the chapter no longer changes: the looping chapter plays over and over.
void GameManagerMono::LoadNextLevelInternal() {
  const Chapter<LevelDesignRef>* chapter =
      chapterDB ? chapterDB->ChapterInPlay(randomizing, CurrentChapter()) : nullptr;
  // With no database or no such chapter this is 0, so the step below always wraps.
  const int slots = chapter ? static_cast<int>(chapter->ChapterSlots.size()) : 0;
  int next = CurrentChapterLevel() + 1;
  // With 3 slots, level 2 gives next = 3, which wraps to level 0 of the following chapter.
  if (next >= slots) {
    next = 0;
    if (!randomizing) {
      SetCurrentChapter(CurrentChapter() + 1);
      // With 4 chapters, finishing chapter 3 stores 4, and 4 >= 4 turns randomizing on; OnAwake
      // makes the same test on the stored value.
      randomizing = chapterDB && CurrentChapter() >= chapterDB->ChapterCount();
    }
  }
  SetCurrentChapterLevel(next);
  SetFakeLevel(FakeLevel() + 1);
  if (debugGameManagement) {
    const LevelDesignMono* design = CurrentLevelDesign();
    LogLoad(design ? design->DisplayName() : std::string("none"));
  }
  RaiseOnLoadingScene(LastLevel(), FakeLevel());
  LoadLevelScene();
}

void GameManagerMono::LoadSpecificLevel(const std::string& levelName) {
  GameManager::LoadSpecificLevel(levelName);
  LogLoad(levelName);
  LoadLevelScene();
}

void GameManagerMono::LoadLevelScene() { GetObject().GetWorld()->Scenes().LoadScene(LoadSceneName); }

}  // namespace Orvane::LevelManagement::Monoscene

ORVANE_REGISTER_COMPONENT(Orvane::LevelManagement::Monoscene::GameManagerMono);
