#pragma once
// The authored level progression: chapters of level slots in order, then a final chapter that
// loops for ever and a pool of levels to draw from at random. T is what a slot holds: a level
// design reference (one level scene, many sceneries) or a scene name (a scene per level).
#include <string>
#include <vector>

#include "engine/core/Reflect.h"
#include "engine/data/Asset.h"

namespace Orvane::LevelManagement {

template <class T>
struct ChapterSlot {
  T Level;
  void Reflect(engine::Visitor& v) { v("Level", Level); }
};

template <class T>
struct Chapter {
  std::vector<ChapterSlot<T>> ChapterSlots;
  void Reflect(engine::Visitor& v) { v("ChapterSlots", ChapterSlots); }
};

template <class T>
class ChapterDB : public engine::Asset {
 public:
  std::vector<T> RandomLevelsPool;
  Chapter<T> FinalLoopingChapter;
  std::vector<Chapter<T>> Chapters;

  void Reflect(engine::Visitor& v) override {
    v("RandomLevelsPool", RandomLevelsPool);
    v("FinalLoopingChapter", FinalLoopingChapter);
    v("Chapters", Chapters);
  }

  // A chapter without slots would leave the progression nowhere to go.
  std::string Validate() const override {
    if (FinalLoopingChapter.ChapterSlots.empty()) return "FinalLoopingChapter: needs at least one slot";
    for (std::size_t i = 0; i < Chapters.size(); ++i)
      if (Chapters[i].ChapterSlots.empty()) return "Chapters[" + std::to_string(i) + "]: needs at least one slot";
    return {};
  }

  // The chapter in play: the looping one while randomizing, else Chapters[chapter]; null (with
  // no log) for a chapter index the database does not have.
  const Chapter<T>* ChapterInPlay(bool randomizing, int chapter) const {
    if (randomizing) return &FinalLoopingChapter;
    if (chapter < 0 || chapter >= static_cast<int>(Chapters.size())) return nullptr;
    return &Chapters[chapter];
  }
  const ChapterSlot<T>* Slot(bool randomizing, int chapter, int level) const {
    const Chapter<T>* c = ChapterInPlay(randomizing, chapter);
    if (!c || level < 0 || level >= static_cast<int>(c->ChapterSlots.size())) return nullptr;
    return &c->ChapterSlots[level];
  }
  int ChapterCount() const { return static_cast<int>(Chapters.size()); }
};

}  // namespace Orvane::LevelManagement
