/*
 * Plays back a recording's frame deltas and pauses from its own lists, filled from the script.
 */
#include "engine/app/SessionReplay.h"

#include "engine/core/World.h"

namespace engine {

SessionReplay::SessionReplay(const InputScript& script) : deltas_(script.frameDeltas), pauses_(script.pauses) {}

float SessionReplay::Delta(long frame) const {
  if (frame < 1 || frame > Frames()) return -1.0f;
  return deltas_[static_cast<std::size_t>(frame - 1)];
}

void SessionReplay::PauseBefore(long frame, World& world) {
  // The cursor only moves forward, so each pause is applied once.
  for (; nextPause_ < pauses_.size() && pauses_[nextPause_].frame <= frame; ++nextPause_)
    world.SetApplicationPaused(pauses_[nextPause_].paused);
}

}  // namespace engine
