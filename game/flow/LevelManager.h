#pragma once
// The state of the level being played (paused, won, lost) and its five announcements. Pausing
// changes no clock: it sets the flag and raises the event; what a pause means is up to the
// listeners. Abstract: a concrete manager says how the level content is built (ReadLevel).
//
// The static operations reach the live instance; without one they log an error and do nothing
// (the flags read false). IsInstanced is the test to make first.
#include "engine/core/Event.h"
#include "engine/core/Signal.h"
#include "game/spine/FeatureEvents.h"
#include "game/spine/SingletonBase.h"

namespace Orvane::LevelManagement {

class LevelManager : public SingletonBase<LevelManager> {
  ORVANE_COMPONENT(LevelManager)
 public:
  static engine::Signal<LevelManager> OnWinGame;
  static engine::Signal<LevelManager> OnPauseGame;
  static engine::Signal<LevelManager> OnUnpauseGame;
  static engine::Signal<LevelManager> OnLoseGame;
  static constexpr auto& OnStartGame = LevelEvents::OnStartGame;

  bool gameStartsPaused = false;  // pause right after the level starts
  bool gameIsPaused = false;
  bool gameIsWon = false;   // never cleared within an instance
  bool gameIsLost = false;  // never cleared within an instance

  void Reflect(engine::Visitor& v) override {
    SingletonBase::Reflect(v);
    v("gameStartsPaused", gameStartsPaused);
  }

  static bool GameIsPaused();
  static bool GameIsWon();
  static bool GameIsLost();
  static bool IsInstanced();
  static void PauseGame();
  static void UnpauseGame();
  static void TogglePauseGame(bool value);
  static void WinGame();
  static void LoseGame();

  // The outcome operations as content calls them by name ("WinGame", "LoseGame"): developer
  // shortcuts and buttons bound in scene data.
  void WinThisGame() { WinGame(); }
  void LoseThisGame() { LoseGame(); }

  // Builds or fetches the level content.
  virtual void ReadLevel() = 0;

  void Start() override;

 private:
  static LevelManager* Require(const char* operation);
};

}  // namespace Orvane::LevelManagement
