/*
 * Flip only stores the value; the redraw comes back through OnSettingsChanged, so taps and outside
 * changes reach Show by one path.
 */
#include "game/menu/SettingToggle.h"

#include "engine/core/ComponentRegistry.h"

namespace Orvane {

void SettingToggle::Reflect(engine::Visitor& v) {
  v("setting", setting);
  v("button", button);
  v("track", track);
  v("knob", knob);
  v("stateLabel", stateLabel);
  v("onColor", onColor);
  v("offColor", offColor);
  v("knobTravel", knobTravel);
}

void SettingToggle::Awake() {
  if (engine::Button* b = button.Get()) ListenForLife(b->onClick, [this] { Flip(); });
  ListenForLife(GameSettings::OnSettingsChanged, [this] {
    // A switch that is off skips the redraw, as OnEnable draws the stored value later.
    if (IsActiveAndEnabled()) Show();
  });
}

void SettingToggle::Show() {
  const bool on = IsOn();
  if (engine::Image* t = track.Get()) t->color = on ? onColor : offColor;
  // With knobTravel 20, on gives x = 20 and off gives x = -20.
  if (engine::RectTransform* k = knob.Get()) k->anchoredPosition.x = on ? knobTravel : -knobTravel;
  if (engine::Text* label = stateLabel.Get()) label->SetText(on ? "ON" : "OFF");
}

}  // namespace Orvane

ORVANE_REGISTER_COMPONENT(Orvane::SettingToggle);
