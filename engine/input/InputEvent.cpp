/*
 * Replays an input event onto an InputState and converts event kinds and mouse buttons to and from
 * their script names. Both directions use the same tables, so a name written out reads back as the
 * same value.
 */
#include "engine/input/InputEvent.h"

#include <array>

#include "engine/input/InputState.h"

namespace engine {
namespace {

// Indexed by the numeric value of InputEventKind, so the order must match the enum: "wheel" is
// entry 5, as MouseWheel is. A new kind needs its name at the same position.
constexpr std::array<std::string_view, 10> kKindNames{
    "keyDown", "keyUp",      "mouseMove",  "mouseDown",  "mouseUp",
    "wheel",   "touchBegan", "touchMoved", "touchEnded", "touchCancelled",
};
constexpr std::array<std::string_view, 3> kButtonNames{"Left", "Middle", "Right"};

// The position of the matching name becomes the enum value. An unknown name returns false and
// leaves out untouched.
template <class Enum, std::size_t N>
bool FromName(const std::array<std::string_view, N>& names, std::string_view name, Enum& out) {
  for (std::size_t i = 0; i < N; ++i)
    if (names[i] == name) {
      out = static_cast<Enum>(i);
      return true;
    }
  return false;
}

}  // namespace

// Passes on only the members that the kind uses; the others keep their defaults and are ignored.
void InputEvent::Apply(InputState& s) const {
  switch (kind) {
    case InputEventKind::KeyDown:
      return s.KeyDown(key);
    case InputEventKind::KeyUp:
      return s.KeyUp(key);
    case InputEventKind::MouseMove:
      return s.MouseMove(value);
    case InputEventKind::MouseButtonDown:
      return s.MouseButtonDown(button);
    case InputEventKind::MouseButtonUp:
      return s.MouseButtonUp(button);
    case InputEventKind::MouseWheel:
      return s.MouseWheel(value);
    case InputEventKind::TouchBegan:
      return s.TouchBegan(finger, value);
    case InputEventKind::TouchMoved:
      return s.TouchMoved(finger, value);
    case InputEventKind::TouchEnded:
      return s.TouchEnded(finger, value);
    case InputEventKind::TouchCancelled:
      return s.TouchCancelled(finger, value);
  }
}

// The kind indexes the table unchecked, so it must be one of the declared values.
std::string_view InputEventName(InputEventKind kind) { return kKindNames[static_cast<std::size_t>(kind)]; }
bool InputEventFromName(std::string_view name, InputEventKind& kind) { return FromName(kKindNames, name, kind); }
std::string_view MouseButtonName(MouseButton b) { return kButtonNames[static_cast<std::size_t>(b)]; }
bool MouseButtonFromName(std::string_view name, MouseButton& b) { return FromName(kButtonNames, name, b); }

}  // namespace engine
