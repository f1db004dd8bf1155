#pragma once
// Drives the program's frames. On a desktop it is a plain loop; in a browser the page's animation
// frames call the frame function (emscripten_set_main_loop), since a page's script may never block.
// Both run the same `frame` function, which returns false when the run is over; `finish` then runs
// once. In a browser RunFrameLoop does not return to its caller (the call stack stays as it is,
// so the caller's locals stay valid for the callbacks), and `finish` runs from the last frame.
#include <functional>

namespace engine {

// False in a browser: a frame there must never sleep or wait for events (the page would freeze),
// so a paused program polls each animation frame instead of waiting.
bool FramesMayBlock();

void RunFrameLoop(std::function<bool()> frame, std::function<void()> finish);

}  // namespace engine
