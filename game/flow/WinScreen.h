#pragma once
// Shown when the level is won; its button (set in content) goes on to the next level.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/ui/Button.h"
#include "game/spine/ScreenUI.h"

namespace Orvane {

class WinScreen : public ScreenUI {
  ORVANE_COMPONENT(WinScreen)
 public:
  static engine::Signal<WinScreen> OnNextButton;

  engine::Ref<engine::Button> nextButton;  // calls LoadNextLevel when clicked

  void Reflect(engine::Visitor& v) override {
    ScreenUI::Reflect(v);
    v("nextButton", nextButton);
  }
  void Awake() override;

  void LoadNextLevel();

 private:
};

}  // namespace Orvane
