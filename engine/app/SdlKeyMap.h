#pragma once
// SDL scancodes (key positions) to engine key codes.
#include <optional>

#include "engine/input/KeyCode.h"

namespace engine {

// nullopt for keys the engine does not name.
std::optional<KeyCode> KeyFromScancode(int scancode);

}  // namespace engine
