/*
 * Feeds the progress bar from the stored progress: Start sets it up for the chapter, and each win
 * animates it with the values stored at that moment.
 */
#include "game/flow/ChapterProgress.h"

#include "engine/core/ComponentRegistry.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"

namespace Orvane {

using LevelManagement::GameManager;

void ChapterProgress::Awake() {
  ListenForLife(LevelManagement::LevelManager::OnWinGame, [this] {
    if (bar) bar->AnimateNextLevel(GameManager::FakeLevel(), GameManager::CurrentChapterLevel());
  });
}

// Without a bar or a live game manager the setup is skipped.
void ChapterProgress::Start() {
  const GameManager* manager = GameManager::Instance();
  if (!bar || !manager) return;
  bar->Setup(manager->ChapterLevelCount(), GameManager::CurrentChapterLevel(), GameManager::FakeLevel());
}

}  // namespace Orvane

ORVANE_REGISTER_COMPONENT(Orvane::ChapterProgress);
