#pragma once
// A headless run's player input, loaded from JSON (format: docs/input-script.md). Load and Parse
// never throw: on bad input they return nullopt and set `error` to one line naming the file, the
// entry and what was wrong.
#include <glm/vec2.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputScriptEntry.h"

namespace engine {

// A recorded session's screen size from `frame` on, and its pauses between frames.
struct ScriptScreen {
  long frame = 0;
  int width = 0, height = 0;
};
struct ScriptPause {
  long frame = 0;  // paused or resumed right before this frame
  bool paused = false;
};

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
  // What a recorded session adds, so a headless run plays it again to the byte: its seed and time
  // scale (unless the command line gives its own), every frame's delta in order, its screen sizes
  // and its pauses.
  std::optional<std::uint64_t> seed;
  std::optional<float> timeScale;
  std::vector<float> frameDeltas;
  std::vector<ScriptScreen> screens;  // by frame
  std::vector<ScriptPause> pauses;    // by frame
};

}  // namespace engine
