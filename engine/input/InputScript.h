#pragma once
// A headless run's player input, loaded from JSON (format: docs/input-script.md). Load and Parse
// never throw: on bad input they return nullopt and set `error` to one line naming the file, the
// entry and what was wrong.
#include <glm/vec2.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputScriptEntry.h"

namespace engine {

struct InputScript {
  static constexpr glm::vec2 kDefaultJoystickOrigin{540.0f, 1500.0f};  // canvas units
  static constexpr float kDefaultJoystickRadius = 150.0f;              // canvas units

  static std::optional<InputScript> Load(const std::string& path, std::string& error);
  // `fileName` only labels messages and is kept in the script.
  static std::optional<InputScript> Parse(std::string_view text, std::string_view fileName, std::string& error);

  std::string fileName;
  glm::vec2 joystickOrigin = kDefaultJoystickOrigin;  // where a joystick gesture touches down
  float joystickRadius = kDefaultJoystickRadius;      // how far a direction of length 1 moves the finger
  std::vector<InputScriptEntry> entries;              // in file order
};

}  // namespace engine
