/*
 * Measures frame times from SDL's performance counter and holds capped frames to their length.
 * Delta stamps the start of a frame and WaitForNextFrame counts from that stamp, so Delta comes
 * first in each frame. Resuming from a pause rewinds the delta's base and books the time away,
 * which ElapsedSeconds subtracts.
 */
#include "engine/app/FrameClock.h"

#include <SDL.h>

#include <algorithm>

namespace engine {

FrameClock::FrameClock(int capFps) : frameSeconds_(capFps > 0 ? 1.0 / capFps : 0.0) {
  start_ = last_ = frameStart_ = Now();
  // Backdated by one frame, so the first Delta is a whole frame rather than nearly zero.
  last_ -= FirstFrameSeconds();
}

double FrameClock::FirstFrameSeconds() const { return frameSeconds_ > 0.0 ? frameSeconds_ : 1.0 / 60.0; }

double FrameClock::Now() const {
  return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

float FrameClock::Delta() {
  const double now = Now();
  const double delta = now - last_;
  last_ = now;
  frameStart_ = now;
  return std::min(static_cast<float>(delta), kMaxDelta);
}

void FrameClock::WaitForNextFrame() {
  if (frameSeconds_ <= 0.0) return;
  // SDL_Delay sleeps in whole milliseconds and may oversleep; the last stretch is spun.
  const double due = frameStart_ + frameSeconds_;
  for (double left = due - Now(); left > 0.0; left = due - Now()) {
    // With 10.5 ms left it sleeps 9 ms and looks again; at 2 ms or less it only spins.
    if (left > 0.002) SDL_Delay(static_cast<Uint32>((left - 0.001) * 1000.0));
  }
}

double FrameClock::ElapsedSeconds() const {
  const double end = Paused() ? pausedAt_ : Now();
  return end - start_ - pausedSeconds_;
}

void FrameClock::SetPaused(bool paused) {
  if (paused == Paused()) return;
  const double now = Now();
  if (paused) {
    pausedAt_ = now;
    return;
  }
  pausedSeconds_ += now - pausedAt_;
  pausedAt_ = -1.0;
  last_ = now - FirstFrameSeconds();
}

}  // namespace engine
