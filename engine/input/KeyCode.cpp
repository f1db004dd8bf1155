/*
 * Converts between keys and their text names through one table in which a key's enum value is its
 * index. KeyName indexes the table directly, while KeyFromName searches it without regard to
 * letter case, so a name returned by the first leads back to the same key through the second.
 */
#include "engine/input/KeyCode.h"

#include <array>
#include <cctype>

namespace engine {
namespace {

// Indexed by KeyCode, so the names must stay in enum order; the static_assert catches a key
// added to the enum and forgotten here.
constexpr std::array<std::string_view, kKeyCount> kNames{
    "A",          "B",           "C",
    "D",          "E",           "F",
    "G",          "H",           "I",
    "J",          "K",           "L",
    "M",          "N",           "O",
    "P",          "Q",           "R",
    "S",          "T",           "U",
    "V",          "W",           "X",
    "Y",          "Z",           "0",
    "1",          "2",           "3",
    "4",          "5",           "6",
    "7",          "8",           "9",
    "F1",         "F2",          "F3",
    "F4",         "F5",          "F6",
    "F7",         "F8",          "F9",
    "F10",        "F11",         "F12",
    "Space",      "Return",      "Escape",
    "Tab",        "Backspace",   "Delete",
    "Insert",     "Home",        "End",
    "PageUp",     "PageDown",    "Left",
    "Right",      "Up",          "Down",
    "LeftShift",  "RightShift",  "LeftCtrl",
    "RightCtrl",  "LeftAlt",     "RightAlt",
    "Plus",       "Minus",       "Equals",
    "Backquote",  "Comma",       "Period",
    "Slash",      "Backslash",   "Semicolon",
    "Quote",      "LeftBracket", "RightBracket",
    "KeypadPlus", "KeypadMinus", "KeypadEnter",
    "Back",
};
// Missing initialisers leave empty views at the end of the array, so one forgotten name makes
// back() empty and stops the build.
static_assert(kNames.back() == "Back", "key names out of step with KeyCode");

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // std::tolower is undefined for negative values other than EOF, hence the casts from a
    // possibly signed char.
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

}  // namespace

std::string_view KeyName(KeyCode key) {
  const auto index = static_cast<std::size_t>(key);
  // KeyCode::Count and larger values give an empty view instead of reading past the table.
  return index < kKeyCount ? kNames[index] : std::string_view{};
}

std::optional<KeyCode> KeyFromName(std::string_view name) {
  // "PAGEUP" finds PageUp; an empty name matches no entry and ends in nullopt.
  for (std::size_t i = 0; i < kKeyCount; ++i) {
    if (SameIgnoringCase(kNames[i], name)) return static_cast<KeyCode>(i);
  }
  return std::nullopt;
}

}  // namespace engine
