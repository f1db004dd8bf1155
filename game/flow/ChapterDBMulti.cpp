#include "game/flow/ChapterDBMulti.h"

namespace Orvane::LevelManagement::Multiscene {

// A slot left empty draws from the pool, so the pool must hold a named scene.
std::string ChapterDBMulti::Validate() const {
  bool drawsFromPool = false;
  for (const auto& chapter : Chapters)
    for (const auto& slot : chapter.ChapterSlots) drawsFromPool |= slot.Level.SceneName.empty();
  for (const auto& slot : FinalLoopingChapter.ChapterSlots) drawsFromPool |= slot.Level.SceneName.empty();
  if (drawsFromPool && RandomLevelsPool.empty())
    return "RandomLevelsPool: an empty slot draws from it, and it is empty";
  for (std::size_t i = 0; i < RandomLevelsPool.size(); ++i)
    if (RandomLevelsPool[i].SceneName.empty()) return "RandomLevelsPool[" + std::to_string(i) + "]: needs a scene name";
  return ChapterDB::Validate();
}

}  // namespace Orvane::LevelManagement::Multiscene

ORVANE_REGISTER_ASSET(Orvane::LevelManagement::Multiscene::ChapterDBMulti);
