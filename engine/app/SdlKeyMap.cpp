/*
 * Maps an SDL scancode to the engine's key code, first by arithmetic over runs of consecutive
 * keys, then by a linear search through single pairs. Both tables are constant, so a lookup
 * depends on nothing but its argument. A new key belongs in a run only if both enums number it in
 * step with its neighbours; otherwise it needs a pair of its own.
 */
#include "engine/app/SdlKeyMap.h"

#include <SDL.h>

#include <utility>

namespace engine {
namespace {

// Runs of keys that SDL and the engine both number contiguously.
struct KeyRun {
  SDL_Scancode first;
  KeyCode firstKey;
  int count;
};
// A gap or a changed order inside either enum would shift the later keys of a run without a
// compile error, because the result is a cast from an integer.
constexpr KeyRun kRuns[] = {
    {SDL_SCANCODE_A, KeyCode::A, 26},
    {SDL_SCANCODE_1, KeyCode::Num1, 9},  // SDL puts 0 after 9
    {SDL_SCANCODE_F1, KeyCode::F1, 12},
};

// Each scancode appears once and none falls inside a run, so the order of the pairs does not
// affect the result.
constexpr std::pair<SDL_Scancode, KeyCode> kSingles[] = {
    {SDL_SCANCODE_0, KeyCode::Num0},
    {SDL_SCANCODE_SPACE, KeyCode::Space},
    {SDL_SCANCODE_RETURN, KeyCode::Return},
    {SDL_SCANCODE_ESCAPE, KeyCode::Escape},
    {SDL_SCANCODE_TAB, KeyCode::Tab},
    {SDL_SCANCODE_BACKSPACE, KeyCode::Backspace},
    {SDL_SCANCODE_DELETE, KeyCode::Delete},
    {SDL_SCANCODE_INSERT, KeyCode::Insert},
    {SDL_SCANCODE_HOME, KeyCode::Home},
    {SDL_SCANCODE_END, KeyCode::End},
    {SDL_SCANCODE_PAGEUP, KeyCode::PageUp},
    {SDL_SCANCODE_PAGEDOWN, KeyCode::PageDown},
    {SDL_SCANCODE_LEFT, KeyCode::Left},
    {SDL_SCANCODE_RIGHT, KeyCode::Right},
    {SDL_SCANCODE_UP, KeyCode::Up},
    {SDL_SCANCODE_DOWN, KeyCode::Down},
    {SDL_SCANCODE_LSHIFT, KeyCode::LeftShift},
    {SDL_SCANCODE_RSHIFT, KeyCode::RightShift},
    {SDL_SCANCODE_LCTRL, KeyCode::LeftCtrl},
    {SDL_SCANCODE_RCTRL, KeyCode::RightCtrl},
    {SDL_SCANCODE_LALT, KeyCode::LeftAlt},
    {SDL_SCANCODE_RALT, KeyCode::RightAlt},
    {SDL_SCANCODE_MINUS, KeyCode::Minus},
    {SDL_SCANCODE_EQUALS, KeyCode::Equals},
    {SDL_SCANCODE_GRAVE, KeyCode::Backquote},
    {SDL_SCANCODE_COMMA, KeyCode::Comma},
    {SDL_SCANCODE_PERIOD, KeyCode::Period},
    {SDL_SCANCODE_SLASH, KeyCode::Slash},
    {SDL_SCANCODE_BACKSLASH, KeyCode::Backslash},
    {SDL_SCANCODE_SEMICOLON, KeyCode::Semicolon},
    {SDL_SCANCODE_APOSTROPHE, KeyCode::Quote},
    {SDL_SCANCODE_LEFTBRACKET, KeyCode::LeftBracket},
    {SDL_SCANCODE_RIGHTBRACKET, KeyCode::RightBracket},
    {SDL_SCANCODE_KP_PLUS, KeyCode::KeypadPlus},
    {SDL_SCANCODE_KP_MINUS, KeyCode::KeypadMinus},
    {SDL_SCANCODE_KP_ENTER, KeyCode::KeypadEnter},
    {SDL_SCANCODE_AC_BACK, KeyCode::Back},
};

}  // namespace

std::optional<KeyCode> KeyFromScancode(int scancode) {
  for (const KeyRun& run : kRuns) {
    const int offset = scancode - static_cast<int>(run.first);
    // SDL_SCANCODE_C is 2 past A, so it gives the key 2 past KeyCode::A. A scancode below the run
    // has a negative offset and one past its end reaches count; both move on to the next run.
    if (offset >= 0 && offset < run.count) return static_cast<KeyCode>(static_cast<int>(run.firstKey) + offset);
  }
  for (const auto& [sdl, key] : kSingles)
    if (static_cast<int>(sdl) == scancode) return key;
  return std::nullopt;
}

}  // namespace engine
