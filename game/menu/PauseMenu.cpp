#include "game/menu/PauseMenu.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "game/flow/LevelManager.h"
#include "game/menu/PauseButton.h"
#include "game/spine/Autopilot.h"

namespace Orvane {

using LevelManagement::LevelManager;

engine::Signal<PauseMenu> PauseMenu::OnMenuOpened;
engine::Signal<PauseMenu> PauseMenu::OnMenuClosed;

void PauseMenu::Reflect(engine::Visitor& v) {
  ScreenUI::Reflect(v);
  v("resumeButton", resumeButton);
  v("settingsButton", settingsButton);
  v("quitButton", quitButton);
  v("settingsScreen", settingsScreen);
  v("openWhenSentToBackground", openWhenSentToBackground);
}

// Delays run on the game clock, which the open menu stops: a delayed page would never show.
std::string PauseMenu::Validate() const {
  if (delayShow != 0.0f || delayHide != 0.0f) return "delayShow, delayHide: must be 0 (the menu stops the game clock)";
  return {};
}

void PauseMenu::Awake() {
  if (engine::Button* b = resumeButton.Get()) ListenForLife(b->onClick, [this] { Resume(); });
  if (engine::Button* b = settingsButton.Get()) ListenForLife(b->onClick, [this] { OpenSettings(); });
  if (engine::Button* b = quitButton.Get()) ListenForLife(b->onClick, [this] { Quit(); });
  ListenForLife(PauseButton::OnPressed, [this] { Open(); });
  if (SettingsScreen* s = settingsScreen.Get()) ListenForLife(s->onBack, [this] { ShowMenuPage(); });
}

void PauseMenu::Update() {
  const engine::InputState& in = engine::Input();
  if (in.GetKeyDown(engine::KeyCode::Escape) || in.GetKeyDown(engine::KeyCode::Back)) Back();
}

void PauseMenu::OnApplicationPause(bool paused) {
  if (!paused || open_ || !openWhenSentToBackground) return;
  if (GetObject().GetWorld()->FindObjectOfType<Autopilot>()) return;  // the attract mode plays on
  Open();
}

// A menu switched off or destroyed with the game paused (a scene load, a reset, a restart from
// the developer panel) gives the clock back, so the next scene does not start frozen. Its pages
// are left as they are: they may be going down with it.
void PauseMenu::OnDisable() {
  if (!open_) return;
  open_ = false;
  ResumeGame();
  OnMenuClosed.Raise();
}

void PauseMenu::Open() {
  if (open_) return;
  open_ = true;
  PauseGame();
  ShowMenuPage();
  engine::Log::Info("[PauseMenu] Opened; the game is paused");
  OnMenuOpened.Raise();
}

void PauseMenu::Resume() {
  if (!open_) return;
  open_ = false;
  if (SettingsScreen* s = settingsScreen.Get(); s && s->IsShown()) s->Hide();
  Hide();
  ResumeGame();
  engine::Log::Info("[PauseMenu] Closed; the game runs");
  OnMenuClosed.Raise();
}

void PauseMenu::Back() {
  if (!open_) {
    Open();
    return;
  }
  if (SettingsScreen* s = settingsScreen.Get(); s && s->IsShown()) {
    s->Back();
    return;
  }
  Resume();
}

void PauseMenu::OpenSettings() {
  SettingsScreen* s = settingsScreen.Get();
  if (!open_ || !s) return;
  Hide();
  s->Show();
}

void PauseMenu::Quit() {
  engine::Log::Info("[PauseMenu] Quit");
  GetObject().GetWorld()->RequestQuit();
}

void PauseMenu::ShowMenuPage() {
  if (open_) Show();
}

void PauseMenu::PauseGame() {
  timeScaleBefore_ = engine::Time::timeScale();
  engine::Time::SetTimeScale(0.0f);
  pausedLevel_ = LevelManager::IsInstanced() && !LevelManager::GameIsPaused();
  if (pausedLevel_) LevelManager::PauseGame();
}

void PauseMenu::ResumeGame() {
  engine::Time::SetTimeScale(timeScaleBefore_);
  if (pausedLevel_ && LevelManager::IsInstanced()) LevelManager::UnpauseGame();
  pausedLevel_ = false;
}

}  // namespace Orvane

ORVANE_REGISTER_COMPONENT(Orvane::PauseMenu);
