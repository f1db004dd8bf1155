#pragma once
// One thing the player did, as a value: what the window reads from the platform, what a bot
// queues and what a recorded session writes down. Apply feeds it to an InputState; being data
// rather than a callback, it can be kept, compared and written to an input script.
#include <glm/vec2.hpp>

#include <string_view>

#include "engine/input/KeyCode.h"
#include "engine/input/MouseButton.h"
#include "engine/input/Touch.h"

namespace engine {

class InputState;

enum class InputEventKind : unsigned char {
  KeyDown,
  KeyUp,
  MouseMove,
  MouseButtonDown,
  MouseButtonUp,
  MouseWheel,
  TouchBegan,
  TouchMoved,
  TouchEnded,
  TouchCancelled,
};

struct InputEvent {
  InputEventKind kind = InputEventKind::KeyDown;
  KeyCode key = KeyCode::A;                // KeyDown, KeyUp
  MouseButton button = MouseButton::Left;  // MouseButtonDown, MouseButtonUp
  TouchId finger = 0;                      // Touch*
  glm::vec2 value{0.0f};                   // screen pixels; for MouseWheel the wheel's delta

  static InputEvent Key(InputEventKind kind, KeyCode key) { return {.kind = kind, .key = key}; }
  static InputEvent Mouse(InputEventKind kind, MouseButton button) { return {.kind = kind, .button = button}; }
  static InputEvent At(InputEventKind kind, glm::vec2 value) { return {.kind = kind, .value = value}; }
  static InputEvent Finger(InputEventKind kind, TouchId finger, glm::vec2 at) {
    return {.kind = kind, .finger = finger, .value = at};
  }

  void Apply(InputState& state) const;
  bool operator==(const InputEvent&) const = default;
};

// The input script's field name of each kind ("keyDown", "touchMoved", ...) and back.
std::string_view InputEventName(InputEventKind kind);
bool InputEventFromName(std::string_view name, InputEventKind& kind);
std::string_view MouseButtonName(MouseButton button);
bool MouseButtonFromName(std::string_view name, MouseButton& button);

}  // namespace engine
