#pragma once
// An overlay that waits for one tap: shown when created, it announces the tap once and hides.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/ui/Button.h"
#include "game/spine/ScreenUI.h"

namespace Orvane {

class TapToPlay : public ScreenUI {
  ORVANE_COMPONENT(TapToPlay)
 public:
  static engine::Signal<TapToPlay> OnTapped;

  bool waitingForTap = false;
  engine::Ref<engine::Button> tapButton;  // calls HandleTap when clicked (a full-screen button)

  void Reflect(engine::Visitor& v) override {
    ScreenUI::Reflect(v);
    v("tapButton", tapButton);
  }
  void Awake() override;

  void Show() override;
  void Hide() override;
  // One tap per show: a second one before the next show does nothing.
  void HandleTap();

 private:
};

}  // namespace Orvane
