#pragma once
// Drives the program's frames. On a desktop it is a plain loop; in a browser the page's animation
// frames call the frame function (emscripten_set_main_loop), since a page's script may never block.
// Both run the same `frame` function, which returns false when the run is over; `finish` then runs
// once. Natively RunFrameLoop returns true after `finish`. In a browser it returns false at once,
// before the first frame: the page then calls the frames, so whatever they use must outlive the
// caller's stack (a page has no exit, and the program's stack is gone once main returns).
#include <functional>

namespace engine {

// False in a browser: a frame there must never sleep or wait for events (the page would freeze),
// so a paused program polls each animation frame instead of waiting.
bool FramesMayBlock();

bool RunFrameLoop(std::function<bool()> frame, std::function<void()> finish);

}  // namespace engine
