#pragma once
// Keyboard keys by their position on a US layout, independent of the platform's key codes. The
// application maps platform keys to these; scripts and debug bindings name them ("F1", "Space").
#include <cstddef>
#include <optional>
#include <string_view>

namespace engine {

enum class KeyCode : unsigned char {
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Num0,
  Num1,
  Num2,
  Num3,
  Num4,
  Num5,
  Num6,
  Num7,
  Num8,
  Num9,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  Space,
  Return,
  Escape,
  Tab,
  Backspace,
  Delete,
  Insert,
  Home,
  End,
  PageUp,
  PageDown,
  Left,
  Right,
  Up,
  Down,
  LeftShift,
  RightShift,
  LeftCtrl,
  RightCtrl,
  LeftAlt,
  RightAlt,
  Plus,
  Minus,
  Equals,
  Backquote,
  Comma,
  Period,
  Slash,
  Backslash,
  Semicolon,
  Quote,
  LeftBracket,
  RightBracket,
  KeypadPlus,
  KeypadMinus,
  KeypadEnter,
  Back,  // a phone's back key (Android's navigation bar, SDL's AC_BACK)
  Count  // not a key: the number of keys
};

inline constexpr std::size_t kKeyCount = static_cast<std::size_t>(KeyCode::Count);

// The key's display and script name: "A", "0", "F1", "Space", "LeftShift"...
std::string_view KeyName(KeyCode key);

// The key with that name, ignoring letter case ("space" finds Space); nullopt for anything else.
std::optional<KeyCode> KeyFromName(std::string_view name);

}  // namespace engine
