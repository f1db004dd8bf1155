#pragma once
// SDL's events turned into engine input (queued on the input system for the next input phase)
// and into requests for the application: quit, pause, fullscreen, screenshot.
// Positions reach the engine in drawable pixels: mouse coordinates are scaled from window
// points, finger coordinates from SDL's 0..1 range. Mouse events SDL makes up from touches are
// dropped, since the fingers themselves arrive as touches.
#include <glm/glm.hpp>

#include <optional>

union SDL_Event;

namespace engine {

class InputSystem;

struct WindowRequests {
  bool quit = false;
  bool toggleFullscreen = false;  // F11
  bool screenshot = false;        // F12
  std::optional<bool> pause;      // focus lost or minimised: true; back: false
};

struct PointerScale {
  glm::vec2 windowToPixels{1.0f};  // drawable size / window size
  glm::vec2 drawable{540.0f, 960.0f};
  glm::vec2 viewOrigin{0.0f};  // top-left of the game's view in drawable pixels; pointers count from it
};

class PlatformEvents {
 public:
  // Every pending SDL event.
  static WindowRequests Poll(InputSystem& input, const PointerScale& scale);
  // Sleeps until an event arrives or `timeoutMs` pass, then takes every pending event: the loop of
  // a paused application, which has nothing to do until the platform speaks.
  static WindowRequests Wait(InputSystem& input, const PointerScale& scale, int timeoutMs);
  // One event; requests accumulate into `out`.
  static void Translate(const SDL_Event& event, InputSystem& input, const PointerScale& scale, WindowRequests& out);
};

}  // namespace engine
