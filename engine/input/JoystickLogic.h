#pragma once
// The on-screen joystick's behaviour without its drawing: a press inside the area puts the base
// under the finger, dragging moves the handle up to `range` pixels away, and Direction() reads
// the push. Fed from the primary pointer each frame; the UI draws Base() and Handle().
#include <glm/vec2.hpp>

#include <optional>

#include "engine/core/Event.h"
#include "engine/input/InputState.h"
#include "engine/input/ScreenRect.h"

namespace engine {

struct JoystickSettings {
  ScreenRect area;                        // screen pixels; a press inside starts the joystick
  float range = 150.0f;                   // screen pixels from base to handle at full push
  float deadZone = 0.1f;                  // fraction of range that reads as no push
  bool baseFollows = false;               // past the range, drag the base along behind the finger
  std::optional<glm::vec2> restPosition;  // screen pixels where base and handle rest; area centre if unset
};

class JoystickLogic {
 public:
  explicit JoystickLogic(JoystickSettings settings = {});
  JoystickLogic(const JoystickLogic&) = delete;
  JoystickLogic& operator=(const JoystickLogic&) = delete;

  // `pointerClaimed`: another control (e.g. a button under the finger) took this frame's press,
  // so it must not start the joystick. Ignored once the joystick is held.
  void Update(const InputState& input, bool pointerClaimed);

  void Enable();
  void Disable();  // a held joystick lets go at once and raises OnReleased
  bool Enabled() const { return enabled_; }

  bool Held() const { return held_; }
  // Push of length 0..1 in x right, y up (screen y flipped); zero inside the dead zone or when idle.
  glm::vec2 Direction() const;
  glm::vec2 Base() const { return held_ ? base_ : Rest(); }      // screen pixels
  glm::vec2 Handle() const { return held_ ? handle_ : Rest(); }  // screen pixels

  const JoystickSettings& Settings() const { return settings_; }
  void SetSettings(const JoystickSettings& settings) { settings_ = settings; }  // e.g. after a resize

  Event<> OnPressed;
  Event<> OnReleased;

 private:
  bool TryPress(const InputState& input, bool pointerClaimed);
  void Track(const InputState& input);
  void Follow(glm::vec2 finger);
  void Release();
  glm::vec2 Rest() const { return settings_.restPosition.value_or(settings_.area.Center()); }

  JoystickSettings settings_;
  bool enabled_ = true;
  bool held_ = false;
  TouchId finger_ = kNoPointer;
  glm::vec2 base_{0.0f};
  glm::vec2 handle_{0.0f};
};

}  // namespace engine
