#pragma once
// Real frame times for the window loop, and the frame cap used when the display does not pace
// swaps (no vsync): each frame is held to at least 1 / cap seconds.
#include <cstdint>

namespace engine {

class FrameClock {
 public:
  static constexpr float kMaxDelta = 0.1f;  // a stall (a drag of the window, a breakpoint) counts as this

  // capFps <= 0: no cap.
  explicit FrameClock(int capFps);
  // Seconds since the previous call (the first call: one capped frame), at most kMaxDelta.
  float Delta();
  // Sleeps away what is left of this frame's share when capped.
  void WaitForNextFrame();
  double ElapsedSeconds() const;  // since construction, time spent paused left out
  // While paused no frames run; the first Delta after resuming is one frame, not the time away.
  void SetPaused(bool paused);
  bool Paused() const { return pausedAt_ >= 0.0; }

 private:
  double Now() const;
  double FirstFrameSeconds() const;
  double frameSeconds_;
  double start_, last_, frameStart_;
  double pausedAt_ = -1.0;  // when the pause began; < 0 while running
  double pausedSeconds_ = 0.0;
};

}  // namespace engine
