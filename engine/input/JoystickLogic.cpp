#include "engine/input/JoystickLogic.h"

#include <glm/geometric.hpp>

namespace engine {

JoystickLogic::JoystickLogic(JoystickSettings settings) : settings_(settings) {}

void JoystickLogic::Update(const InputState& input, bool pointerClaimed) {
  if (held_) Track(input);
  // Tracking first frees the joystick for a new finger that lands in the frame the old one lifts;
  // tracking again right after a press lets a tap that lands and lifts in one frame end it.
  if (!held_ && TryPress(input, pointerClaimed)) Track(input);
}

void JoystickLogic::Track(const InputState& input) {
  // Any other pointer id means our finger is gone: the primary pointer only moves on after it lifts.
  const bool ours = input.PointerId() == finger_;
  if (ours) Follow(input.PointerPosition());
  if (!ours || !input.PointerHeld()) Release();
}

bool JoystickLogic::TryPress(const InputState& input, bool pointerClaimed) {
  if (!enabled_ || pointerClaimed || !input.PointerDown()) return false;
  const glm::vec2 at = input.PointerPosition();
  if (!settings_.area.Contains(at)) return false;
  held_ = true;
  finger_ = input.PointerId();
  base_ = handle_ = at;
  OnPressed.Raise();
  return true;
}

void JoystickLogic::Follow(glm::vec2 finger) {
  const glm::vec2 offset = finger - base_;
  const float length = glm::length(offset);
  if (length <= settings_.range) {
    handle_ = finger;
    return;
  }
  const glm::vec2 clamped = offset * (settings_.range / length);
  if (settings_.baseFollows) base_ = finger - clamped;
  handle_ = base_ + clamped;
}

void JoystickLogic::Release() {
  held_ = false;
  finger_ = kNoPointer;
  OnReleased.Raise();
}

void JoystickLogic::Enable() { enabled_ = true; }

void JoystickLogic::Disable() {
  enabled_ = false;
  if (held_) Release();
}

glm::vec2 JoystickLogic::Direction() const {
  if (!held_ || settings_.range <= 0.0f) return glm::vec2(0.0f);
  const glm::vec2 push = (handle_ - base_) / settings_.range;
  const float length = glm::length(push);
  if (length < settings_.deadZone) return glm::vec2(0.0f);
  const glm::vec2 capped = length > 1.0f ? push / length : push;  // rounding can leave it a hair over
  return {capped.x, -capped.y};
}

}  // namespace engine
