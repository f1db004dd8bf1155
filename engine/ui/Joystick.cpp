/*
 * Connects the component to its JoystickLogic: Step hands over the current settings and then the
 * input, and OnDisable ends a press in progress.
 */
#include "engine/ui/Joystick.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ORVANE_REGISTER_COMPONENT(Joystick);

void Joystick::Reflect(Visitor& v) {
  v("range", range);
  v("deadZone", deadZone);
  v("baseFollows", baseFollows);
  v("baseSize", baseSize);
  v("handleSize", handleSize);
  v("baseSprite", baseSprite);
  v("handleSprite", handleSprite);
  v("baseColor", baseColor);
  v("handleColor", handleColor);
  v("visibleWhenIdle", visibleWhenIdle);
}

void Joystick::OnDisable() {
  // Switched off with a finger on it: let go at once, but stay usable when switched on again.
  if (!logic_.Held()) return;
  const bool wasEnabled = logic_.Enabled();
  logic_.Disable();
  // A joystick that game code had disabled stays disabled.
  if (wasEnabled) logic_.Enable();
}

void Joystick::Step(const InputState& input, bool pointerClaimed, const RectTransform& area) {
  // Starts from the present settings so that those not assigned below are kept.
  JoystickSettings s = logic_.Settings();
  const Rect2D bounds = area.ScreenBounds();
  s.area = {bounds.min, bounds.max};
  // Canvas units become screen pixels: a range of 150 at scale 2 is 300.
  s.range = range * area.CanvasScale();
  s.deadZone = deadZone;
  s.baseFollows = baseFollows;
  logic_.SetSettings(s);
  logic_.Update(input, pointerClaimed);
}

}  // namespace engine
