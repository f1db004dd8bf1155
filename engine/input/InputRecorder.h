#pragma once
// Keeps a session's input as it happens, frame by frame, and writes it as an input script that
// plays the session again: every frame's delta, the screen size whenever it changes, every event
// the input system applied (in order, in screen pixels) and every pause between frames. Played
// headless with the same seed, time scale and content, the script gives the same game, to the
// byte in the save. Numbers are written so they read back as the very same floats.
#include <glm/vec2.hpp>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/input/InputEvent.h"

namespace engine {

class InputRecorder {
 public:
  // Once per frame, in its input phase: the frame's number, unscaled delta and screen size.
  void Frame(long frame, float delta, glm::ivec2 screen);
  void Event(long frame, const InputEvent& event);
  void Pause(long frame, bool paused);  // takes effect before `frame`

  long FrameCount() const { return static_cast<long>(deltas_.size()); }
  std::string Text(std::uint64_t seed, float timeScale) const;
  // Writes Text beside `path` first and moves it over, so a failed write leaves no half script.
  bool Write(const std::string& path, std::uint64_t seed, float timeScale, std::string& error) const;
  // Why `path` cannot take a recording (no such folder, a folder itself, not writable), or empty.
  static std::string WhyUnwritable(const std::string& path);

 private:
  std::vector<float> deltas_;
  std::vector<std::string> entries_;  // one JSON object each, in order
  glm::ivec2 screen_{0, 0};
};

}  // namespace engine
