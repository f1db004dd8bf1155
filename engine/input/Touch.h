#pragma once
// One finger on the screen as InputState reports it for the current frame.
#include <glm/vec2.hpp>

#include <cstdint>

namespace engine {

// Touch ids come from the platform (SDL finger ids, non-negative). Two values are reserved.
using TouchId = std::int64_t;
inline constexpr TouchId kNoPointer = -1;     // no finger or button is down
inline constexpr TouchId kMousePointer = -2;  // the left mouse button standing in for a finger

enum class TouchPhase : unsigned char {
  Began,       // touched down this frame
  Moved,       // moved this frame
  Stationary,  // down, did not move this frame
  Ended,       // lifted this frame; gone at the next frame
  Cancelled,   // taken away by the system this frame (e.g. app paused); gone at the next frame
};

struct Touch {
  TouchId id = kNoPointer;
  glm::vec2 position{0.0f};  // screen pixels, origin top-left
  glm::vec2 delta{0.0f};     // screen pixels moved this frame
  TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
