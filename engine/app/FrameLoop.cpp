#include "engine/app/FrameLoop.h"

#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

namespace engine {

#ifdef __EMSCRIPTEN__
namespace {

struct BrowserLoop {
  std::function<bool()> frame;
  std::function<void()> finish;
};

void BrowserFrame(void* arg) {
  auto* loop = static_cast<BrowserLoop*>(arg);
  if (loop->frame()) return;
  emscripten_cancel_main_loop();
  loop->finish();
}

}  // namespace

bool FramesMayBlock() { return false; }

void RunFrameLoop(std::function<bool()> frame, std::function<void()> finish) {
  // Lives as long as the page: the browser calls it until the run ends, and the page then stays.
  auto* loop = new BrowserLoop{std::move(frame), std::move(finish)};
  // 0 frames per second: the browser's own animation frames pace it.
  emscripten_set_main_loop_arg(BrowserFrame, loop, 0, true);
}
#else
bool FramesMayBlock() { return true; }

void RunFrameLoop(std::function<bool()> frame, std::function<void()> finish) {
  while (frame()) {
  }
  finish();
}
#endif

}  // namespace engine
