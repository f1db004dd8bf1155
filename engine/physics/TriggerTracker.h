#pragma once
// Turns "these trigger pairs touch now" into enter, stay and exit events, one step at a time.
// Pairs live in sorted arrays that are reused from step to step, so a warm tracker allocates
// nothing: each step's touching pairs are sorted and walked against the previous step's.
#include <vector>

#include "engine/physics/TriggerEvent.h"

namespace engine {

struct TriggerPair {
  BodyId trigger;
  BodyId other;
  std::uint64_t triggerUser = 0;
  std::uint64_t otherUser = 0;
};

class TriggerTracker {
 public:
  // Starts collecting the pairs touching in this step; clears the last step's events.
  void BeginStep();
  // Reports a touching pair; duplicates (several contact manifolds per pair) are fine.
  void Add(const TriggerPair& pair);
  // Compares with the previous step and fills Events(): exits of removed bodies first, then
  // one event per pair in pair order.
  void EndStep();

  // The body left the world (destroyed or disabled): its pairs end now and their exits are
  // reported by the next EndStep, so no pair keeps a stale id beyond that.
  void RemoveBody(BodyId body);

  const std::vector<TriggerEvent>& Events() const { return events_; }
  // Pairs touching as of the last EndStep.
  const std::vector<TriggerPair>& Touching() const { return previous_; }

 private:
  void Emit(const TriggerPair& pair, TriggerPhase phase);
  void MergeWithPrevious();

  std::vector<TriggerPair> previous_;
  std::vector<TriggerPair> current_;
  std::vector<TriggerPair> removed_;
  std::vector<TriggerEvent> events_;
};

}  // namespace engine
