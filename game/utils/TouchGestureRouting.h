#pragma once
// The gesture rules both touch input components share, on engine::Input().
#include "engine/input/InputState.h"
#include "game/utils/ITouchInputHandler.h"

namespace KobResources::KobUtils {

// Once per frame: touches when the device reports any, else the mouse.
inline void RouteFrame(ITouchInputHandler& h, const engine::InputState& in) {
  if (in.TouchCount() > 0)
    h.TouchUpdate();
  else
    h.MouseUpdate();
}

// Only the first touch counts. A stationary or cancelled touch does nothing, so a cancelled
// touch leaves the gesture open.
inline void RouteTouch(ITouchInputHandler& h, const engine::InputState& in, bool started) {
  const engine::Touch& t = in.GetTouch(0);
  if (!started) {
    if (t.phase == engine::TouchPhase::Began) h.InputStarted(t.position);
    return;
  }
  if (t.phase == engine::TouchPhase::Moved) h.InputRuntime(t.position);
  if (t.phase == engine::TouchPhase::Ended) h.InputEnded(t.position);
}

// Holding the button reports a move every frame, whether the mouse moved or not.
inline void RouteMouse(ITouchInputHandler& h, const engine::InputState& in, bool started) {
  const glm::vec2 p = in.MousePosition();
  if (!started) {
    if (in.GetMouseButtonDown(engine::MouseButton::Left)) h.InputStarted(p);
    return;
  }
  if (in.GetMouseButton(engine::MouseButton::Left)) h.InputRuntime(p);
  if (in.GetMouseButtonUp(engine::MouseButton::Left)) h.InputEnded(p);
}

}  // namespace KobResources::KobUtils
