/*
 * Shows itself when the level manager announces a loss, and restarts the level from its button or
 * through the operation named ResetLevel.
 */
#include "game/flow/LoseScreen.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Operations.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"

namespace Orvane {

engine::Signal<LoseScreen> LoseScreen::OnRetryButton;

void LoseScreen::Awake() {
  ListenForLife(LevelManagement::LevelManager::OnLoseGame, [this] { Show(); });
  if (retryButton) ListenForLife(retryButton->onClick, [this] { ResetLevel(); });
}

void LoseScreen::ResetLevel() {
  // Raised before the reset is requested, so listeners run ahead of the restart.
  OnRetryButton.Raise();
  LevelManagement::GameManager::ResetLevel();
}

namespace {
const bool kRegistered = (engine::Operations::Register<LoseScreen>("ResetLevel", &LoseScreen::ResetLevel), true);
}  // namespace

}  // namespace Orvane

ORVANE_REGISTER_COMPONENT(Orvane::LoseScreen);
