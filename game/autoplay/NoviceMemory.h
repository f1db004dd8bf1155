#pragma once
// What the novice remembers of earlier looks: where it stands, carried along by its own steps (the
// `moved` of each look), the places it saw things worth going back to (the rail's end and the
// rail, the train and its wagons, stations, rocks), and the counters' last readings. A place is
// kept as it was seen, relative to where the first look stood, so a place out of view is still
// somewhere to walk to; a place seen near where the miner now stands but not in view any more is
// gone (a rock mined out, the rail's end moved on).
#include <glm/vec2.hpp>

#include <vector>

#include "game/autoplay/NoviceView.h"

namespace Orvane {

class NoviceMemory {
 public:
  struct Landmark {
    SeenKind kind;
    int id;
    glm::vec2 at;  // in the remembered frame
    double seen;   // game seconds of the last look that saw it
  };

  // Takes in a look: the miner's own step, what it shows, what it no longer shows.
  void Look(const NoviceView& view);

  glm::vec2 Self() const { return self_; }
  // The counters as they last read (a counter that does not read in a look, a number flying in
  // over it, keeps its last reading).
  const SeenCounters& Counters() const { return counters_; }
  const std::vector<Landmark>& Landmarks() const { return landmarks_; }
  // The remembered place of that kind nearest to where the miner stands, or null.
  const Landmark* Nearest(SeenKind kind) const;
  glm::vec2 OffsetTo(const Landmark& place) const { return place.at - self_; }
  // Places of that kind within `radius` of `at` (the remembered frame) are forgotten.
  void ForgetAround(SeenKind kind, glm::vec2 at, float radius);
  void ForgetAll(SeenKind kind);

 private:
  void Remember(const NoviceView& view);
  void Forget(const NoviceView& view);

  glm::vec2 self_{0.0f};
  std::vector<Landmark> landmarks_;
  SeenCounters counters_;
};

}  // namespace Orvane
