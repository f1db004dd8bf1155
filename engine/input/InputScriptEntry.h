#pragma once
// One timed line of an input script, as loaded. Points are canvas units (1080 x 1920 portrait,
// origin top-left, y down); joystick directions use canvas axes with y up.
#include <glm/vec2.hpp>

#include <string>

#include "engine/input/InputEvent.h"
#include "engine/input/KeyCode.h"

namespace engine {

enum class ScriptAction : unsigned char {
  Joystick,  // push the on-screen joystick in `vector` for `duration`
  Key,       // press and release `key` on the next frame
  Hold,      // hold `key` for `duration`
  Press,     // put the script's finger down at canvas point `vector`
  Drag,      // move the script's finger to canvas point `vector`
  Release,   // lift the script's finger
  Tap,       // press and release on the next frame, at `vector` or on UI element `element`
  Event,     // feed `event` as it stands (screen pixels): what a recorded session is made of
  Pause,     // the application paused (`paused`) or came back right before this frame
  Screen,    // the screen measures `vector` pixels from this frame on
};

// "at" entries count game seconds, "frame" entries count frames; `duration` uses the same unit.
enum class ScriptClock : unsigned char { Seconds, Frames };

struct InputScriptEntry {
  ScriptAction action = ScriptAction::Key;
  ScriptClock clock = ScriptClock::Seconds;
  double start = 0.0;
  double duration = 0.0;     // Joystick and Hold only
  glm::vec2 vector{0.0f};    // direction (Joystick) or canvas point (Press, Drag, Tap at a point)
  KeyCode key = KeyCode::A;  // Key and Hold only
  std::string element;       // Tap on a named UI element; empty for a tap at a point
  InputEvent event;          // Event only
  bool paused = false;       // Pause only
  int index = 0;             // position in the file's entry list, from 0, for messages

  double End() const { return start + duration; }
};

}  // namespace engine
