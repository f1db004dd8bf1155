/*
 * Keeps the level's paused, won and lost flags and announces the changes through static signals.
 * The static operations fetch the live instance through Require and give up when there is none;
 * IsInstanced asks without logging. Winning and losing both end in a pause, so listeners hear the
 * outcome first and the pause second.
 */
#include "game/flow/LevelManager.h"

#include "engine/core/Log.h"
#include "engine/core/Operations.h"

namespace Orvane::LevelManagement {

engine::Signal<LevelManager> LevelManager::OnWinGame;
engine::Signal<LevelManager> LevelManager::OnPauseGame;
engine::Signal<LevelManager> LevelManager::OnUnpauseGame;
engine::Signal<LevelManager> LevelManager::OnLoseGame;

LevelManager* LevelManager::Require(const char* operation) {
  LevelManager* live = Instance();
  if (!live) engine::Log::Error("[LevelManager] {} needs a level manager, and none is loaded", operation);
  return live;
}

bool LevelManager::IsInstanced() { return Instance() != nullptr; }

bool LevelManager::GameIsPaused() {
  const LevelManager* live = Require("GameIsPaused");
  return live && live->gameIsPaused;
}

bool LevelManager::GameIsWon() {
  const LevelManager* live = Require("GameIsWon");
  return live && live->gameIsWon;
}

bool LevelManager::GameIsLost() {
  const LevelManager* live = Require("GameIsLost");
  return live && live->gameIsLost;
}

void LevelManager::PauseGame() { TogglePauseGame(true); }
void LevelManager::UnpauseGame() { TogglePauseGame(false); }

void LevelManager::TogglePauseGame(bool value) {
  LevelManager* live = Require("TogglePauseGame");
  if (!live) return;
  // The flag changes before the raise, the reverse of the outcomes, so pause listeners already
  // read the new value. Repeats are not filtered: pausing twice raises OnPauseGame twice.
  live->gameIsPaused = value;
  (value ? OnPauseGame : OnUnpauseGame).Raise();
}

// Listeners of the outcome still see the level as running: the flag is set after the raise.
void LevelManager::WinGame() {
  LevelManager* live = Require("WinGame");
  if (!live) return;
  OnWinGame.Raise();
  live->gameIsWon = true;
  PauseGame();
}

void LevelManager::LoseGame() {
  LevelManager* live = Require("LoseGame");
  if (!live) return;
  OnLoseGame.Raise();
  live->gameIsLost = true;
  PauseGame();
}

void LevelManager::Start() {
  // Announced before the initial pause, so listeners hear the start first.
  OnStartGame.Raise();
  if (gameStartsPaused) TogglePauseGame(true);
}

namespace {
// The comma operator runs both registrations while this constant is initialised; its value is the
// trailing true.
const bool kRegistered = (engine::Operations::Register<LevelManager>("WinGame", &LevelManager::WinThisGame),
                          engine::Operations::Register<LevelManager>("LoseGame", &LevelManager::LoseThisGame), true);
}  // namespace

}  // namespace Orvane::LevelManagement
