#pragma once
// A game manager with typed access to its chapter database (T: what a slot holds).
#include "engine/core/Log.h"
#include "game/flow/ChapterDB.h"
#include "game/flow/GameManager.h"

namespace Orvane::LevelManagement {

template <class T>
class TypedGameManager : public GameManager {
 public:
  // The live game manager if it is of this family, else null.
  static TypedGameManager* MyInstance() { return dynamic_cast<TypedGameManager*>(Instance()); }
  static const ChapterDB<T>* ChapterDatabase() {
    TypedGameManager* live = MyInstance();
    return live ? live->GetChapterDB() : nullptr;
  }
  // The slot in play: of the looping chapter while randomizing, else of the current chapter.
  // Null, with an error, when the stored progress points past the database (it was shortened).
  static const ChapterSlot<T>* CurrentLevelInfo() {
    const ChapterDB<T>* db = ChapterDatabase();
    if (!db) return nullptr;
    const ChapterSlot<T>* slot = db->Slot(Randomizing(), CurrentChapter(), CurrentChapterLevel());
    if (!slot)
      engine::Log::Error("[GameManager] Chapter {} has no level {} in the chapter database", CurrentChapter(),
                         CurrentChapterLevel());
    return slot;
  }

  virtual const ChapterDB<T>* GetChapterDB() const = 0;

  int ChapterLevelCount() const override {
    const ChapterDB<T>* db = GetChapterDB();
    const Chapter<T>* chapter = db ? db->ChapterInPlay(randomizing, CurrentChapter()) : nullptr;
    return chapter ? static_cast<int>(chapter->ChapterSlots.size()) : 0;
  }
};

}  // namespace Orvane::LevelManagement
