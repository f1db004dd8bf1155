#pragma once
// Shown when the level is lost; its button (set in content) plays the level again.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/ui/Button.h"
#include "game/spine/ScreenUI.h"

namespace Orvane {

class LoseScreen : public ScreenUI {
  ORVANE_COMPONENT(LoseScreen)
 public:
  static engine::Signal<LoseScreen> OnRetryButton;

  engine::Ref<engine::Button> retryButton;  // calls ResetLevel when clicked

  void Reflect(engine::Visitor& v) override {
    ScreenUI::Reflect(v);
    v("retryButton", retryButton);
  }
  void Awake() override;

  void ResetLevel();

 private:
};

}  // namespace Orvane
