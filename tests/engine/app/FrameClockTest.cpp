#include "engine/app/FrameClock.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace engine {
namespace {

// Time away while paused is neither one long frame after resuming nor part of the run's time.
TEST(FrameClock, TimePausedIsNotAFrameAndNotRunTime) {
  FrameClock clock(60);
  clock.Delta();
  clock.SetPaused(true);
  EXPECT_TRUE(clock.Paused());
  const double elapsedAtPause = clock.ElapsedSeconds();
  SDL_Delay(200);
  EXPECT_DOUBLE_EQ(clock.ElapsedSeconds(), elapsedAtPause) << "the run's time stands still while paused";
  clock.SetPaused(false);
  EXPECT_FALSE(clock.Paused());
  EXPECT_LT(clock.Delta(), 0.05f) << "one frame, not the 0.2 s away";
  EXPECT_LT(clock.ElapsedSeconds(), elapsedAtPause + 0.15);
}

}  // namespace
}  // namespace engine
