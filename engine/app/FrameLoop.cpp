#include "engine/app/FrameLoop.h"

#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

#include <cstdio>
#include <exception>
#endif

namespace engine {

#ifdef __EMSCRIPTEN__
namespace {

struct BrowserLoop {
  std::function<bool()> frame;
  std::function<void()> finish;
};

bool RunFrame(BrowserLoop& loop) {
  try {
    return loop.frame();
  } catch (const std::exception& e) {
    // Natively this would end the process with the message; the page says it and stops.
    std::fprintf(stderr, "error: the frame loop stopped on an exception: %s\n", e.what());
    return false;
  }
}

void BrowserFrame(void* arg) {
  auto* loop = static_cast<BrowserLoop*>(arg);
  if (RunFrame(*loop)) return;
  emscripten_cancel_main_loop();
  loop->finish();
}

}  // namespace

bool FramesMayBlock() { return false; }

bool RunFrameLoop(std::function<bool()> frame, std::function<void()> finish) {
  // Lives as long as the page: the browser calls it until the run ends, and the page then stays.
  auto* loop = new BrowserLoop{std::move(frame), std::move(finish)};
  // 0 frames per second: the browser's own animation frames pace it. No simulated infinite loop:
  // that unwinds the stack with a JavaScript throw, which runs the C++ destructors on the way.
  emscripten_set_main_loop_arg(BrowserFrame, loop, 0, false);
  return false;
}
#else
bool FramesMayBlock() { return true; }

bool RunFrameLoop(std::function<bool()> frame, std::function<void()> finish) {
  while (frame()) {
  }
  finish();
  return true;
}
#endif

}  // namespace engine
