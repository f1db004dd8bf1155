/*
 * Shows itself when the level is won and, on a button click, raises a static signal before asking
 * the game manager for the next level.
 */
#include "game/flow/WinScreen.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Operations.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"

namespace Orvane {

engine::Signal<WinScreen> WinScreen::OnNextButton;

void WinScreen::Awake() {
  ListenForLife(LevelManagement::LevelManager::OnWinGame, [this] { Show(); });
  if (nextButton) ListenForLife(nextButton->onClick, [this] { LoadNextLevel(); });
}

void WinScreen::LoadNextLevel() {
  OnNextButton.Raise();
  LevelManagement::GameManager::LoadNextLevel();
}

namespace {
// Lets the load be called by name as well as by the button.
const bool kRegistered = (engine::Operations::Register<WinScreen>("LoadNextLevel", &WinScreen::LoadNextLevel), true);
}  // namespace

}  // namespace Orvane

ORVANE_REGISTER_COMPONENT(Orvane::WinScreen);
