#pragma once
// The pause menu: Resume, Settings and Quit over a shade that takes every press, so nothing below
// (the joystick, the HUD, the upgrade screen) sees a tap while it is open. It opens on Escape, on a
// phone's back key, on the HUD's pause button (PauseButton) and when the application is sent to
// the background (focus lost, minimised), so the player comes back to a paused game. A bot
// playing (--autoplay) is never interrupted by that last one; keys and taps still open it.
//
// While open the game is paused: the game clock stops (time scale 0; what was set before comes
// back on Resume) and the level manager, if any, is paused unless it already was (a won level
// stays paused). The UI keeps working, as it runs on real input, not on game time. Escape and
// the back key go one step back: the reset question is answered No, settings go back to the
// menu, the menu resumes the game.
//
// Its own object holds the menu's page (its direct children, as for every ScreenUI); the settings
// page is another ScreenUI beside it. Both show at once, no delays, since their clock is stopped.
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/ui/Button.h"
#include "game/menu/SettingsScreen.h"
#include "game/spine/ScreenUI.h"

namespace Orvane {

class PauseMenu final : public ScreenUI {
  ORVANE_COMPONENT(PauseMenu)
 public:
  static engine::Signal<PauseMenu> OnMenuOpened;  // the game has just been paused
  static engine::Signal<PauseMenu> OnMenuClosed;  // the game runs again

  engine::Ref<engine::Button> resumeButton;
  engine::Ref<engine::Button> settingsButton;
  engine::Ref<engine::Button> quitButton;
  engine::Ref<SettingsScreen> settingsScreen;
  bool openWhenSentToBackground = true;

  void Reflect(engine::Visitor& v) override;
  std::string Validate() const override;
  void Awake() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnDisable() override;

  bool IsOpen() const { return open_; }
  void Open();
  void Resume();
  // One step back, as Escape and the back key do.
  void Back();
  void OpenSettings();
  void Quit();

 private:
  void PauseGame();
  void ResumeGame();
  void ShowMenuPage();

  bool open_ = false;
  bool pausedLevel_ = false;  // the level manager was running and this menu paused it
  float timeScaleBefore_ = 1.0f;
};

}  // namespace Orvane
