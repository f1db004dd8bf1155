#pragma once
// An on/off switch for one of the player's settings: a tap on `button` flips the stored value.
// It shows the value as the track's colour, the knob's side (right is on) and the state label
// ("ON" / "OFF"), and follows changes made elsewhere (another switch, a reset) while it is shown.
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/menu/GameSettings.h"

namespace Orvane {

class SettingToggle final : public engine::Behaviour {
  ORVANE_COMPONENT(SettingToggle)
 public:
  Setting setting = Setting::Sound;
  engine::Ref<engine::Button> button;
  engine::Ref<engine::Image> track;         // coloured onColor / offColor
  engine::Ref<engine::RectTransform> knob;  // anchored at x = +knobTravel (on) or -knobTravel (off)
  engine::Ref<engine::Text> stateLabel;     // "ON" / "OFF"
  engine::Color onColor{0.25f, 0.73f, 0.31f, 1.0f};
  engine::Color offColor{0.43f, 0.45f, 0.49f, 1.0f};
  float knobTravel = 0.0f;  // canvas units from the track's centre

  void Reflect(engine::Visitor& v) override;
  void Awake() override;
  void OnEnable() override { Show(); }
  void OnDestroy() override {}

  bool IsOn() const { return GameSettings::IsOn(setting); }
  void Flip() { GameSettings::Set(setting, !IsOn()); }
  // Draws the stored value.
  void Show();

 private:
};

}  // namespace Orvane
