#pragma once
// A yes-or-no question over the screens below it (its own shade takes every press). Either
// answer hides it first and then raises onYes or onNo; the page that asked answers No for the
// player who steps back (Escape, the back key).
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/ui/Button.h"
#include "game/spine/ScreenUI.h"

namespace Orvane {

class ConfirmDialog final : public ScreenUI {
  ORVANE_COMPONENT(ConfirmDialog)
 public:
  engine::Ref<engine::Button> yesButton;
  engine::Ref<engine::Button> noButton;

  engine::Signal<ConfirmDialog> onYes;
  engine::Signal<ConfirmDialog> onNo;

  void Reflect(engine::Visitor& v) override {
    ScreenUI::Reflect(v);
    v("yesButton", yesButton);
    v("noButton", noButton);
  }
  void Awake() override;
  void OnDestroy() override {}

  void Show() override;
  void Hide() override;
  bool IsShown() const { return shown_; }
  void Answer(bool yes);

 private:
  bool shown_ = false;
};

}  // namespace Orvane
