#pragma once
// The HUD's pause button: a tap raises OnPressed, which the pause menu opens on. Being a plain
// announcement, the button can sit on any canvas, in any template, apart from the menu itself.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/ui/Button.h"

namespace Orvane {

class PauseButton final : public engine::Behaviour {
  ORVANE_COMPONENT(PauseButton)
 public:
  static engine::Signal<PauseButton> OnPressed;

  engine::Ref<engine::Button> button;  // empty: the Button on this object

  void Reflect(engine::Visitor& v) override { v("button", button); }
  void Awake() override;

 private:
};

}  // namespace Orvane
