#pragma once
// The settings page of the pause menu: the sound and music switches (SettingToggle children,
// which save themselves), "Reset progress" behind a yes-or-no question, and Back. Back raises
// onBack for the menu to show its own page again; Yes on the question starts the game over.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/ui/Button.h"
#include "game/menu/ConfirmDialog.h"
#include "game/spine/ScreenUI.h"

namespace Orvane {

class SettingsScreen final : public ScreenUI {
  ORVANE_COMPONENT(SettingsScreen)
 public:
  engine::Ref<engine::Button> backButton;
  engine::Ref<engine::Button> resetButton;
  engine::Ref<ConfirmDialog> resetConfirm;  // asked before progress is reset

  engine::Signal<SettingsScreen> onBack;

  void Reflect(engine::Visitor& v) override {
    ScreenUI::Reflect(v);
    v("backButton", backButton);
    v("resetButton", resetButton);
    v("resetConfirm", resetConfirm);
  }
  void Awake() override;

  void Show() override;
  void Hide() override;
  bool IsShown() const { return shown_; }
  // Escape or the back key: the open question is answered No, else the page goes back.
  void Back();
  void AskReset();

 private:
  bool shown_ = false;
};

}  // namespace Orvane
