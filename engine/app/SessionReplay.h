#pragma once
// The parts of a recorded session that drive the frame loop rather than the input: each frame's
// delta, in order, and the pauses that came between frames. A loop asks for the delta of the
// frame it is about to step and, before stepping it, lets the pauses recorded for it happen.
#include <cstddef>
#include <vector>

#include "engine/input/InputScript.h"

namespace engine {

class World;

class SessionReplay {
 public:
  SessionReplay() = default;
  explicit SessionReplay(const InputScript& script);

  bool Active() const { return !deltas_.empty(); }
  long Frames() const { return static_cast<long>(deltas_.size()); }
  // The recorded delta of frame `frame` (from 1), or -1 past the recording: the loop's own then.
  float Delta(long frame) const;
  // Pauses and resumes `world` as the recording did before frame `frame`.
  void PauseBefore(long frame, World& world);

 private:
  std::vector<float> deltas_;
  std::vector<ScriptPause> pauses_;
  std::size_t nextPause_ = 0;
};

}  // namespace engine
