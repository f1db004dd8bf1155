/*
 * Compares two sorted pair lists, last step's and this step's, to produce trigger events.
 * BeginStep, any number of Add calls and EndStep must run in that order.
 */
#include "engine/physics/TriggerTracker.h"

#include <algorithm>
#include <tuple>

namespace engine {
namespace {

auto Key(const TriggerPair& p) { return std::tie(p.trigger, p.other); }
bool Less(const TriggerPair& a, const TriggerPair& b) { return Key(a) < Key(b); }
bool Same(const TriggerPair& a, const TriggerPair& b) { return Key(a) == Key(b); }

}  // namespace

void TriggerTracker::BeginStep() {
  current_.clear();
  events_.clear();
}

void TriggerTracker::Add(const TriggerPair& pair) { current_.push_back(pair); }

void TriggerTracker::EndStep() {
  std::sort(current_.begin(), current_.end(), Less);
  // unique only drops neighbours, so it relies on the sort above.
  current_.erase(std::unique(current_.begin(), current_.end(), Same), current_.end());
  for (const TriggerPair& p : removed_) Emit(p, TriggerPhase::Exit);
  removed_.clear();
  MergeWithPrevious();
  // This step's pairs become the next comparison's previous_; BeginStep clears the old list.
  std::swap(previous_, current_);
}

// With A and B before and B and C now, the walk emits Exit A, Stay B, Enter C.
void TriggerTracker::MergeWithPrevious() {
  auto prev = previous_.begin();
  auto cur = current_.begin();
  while (prev != previous_.end() || cur != current_.end()) {
    if (cur == current_.end() || (prev != previous_.end() && Less(*prev, *cur))) {
      Emit(*prev++, TriggerPhase::Exit);
    } else if (prev == previous_.end() || Less(*cur, *prev)) {
      Emit(*cur++, TriggerPhase::Enter);
    } else {
      Emit(*cur++, TriggerPhase::Stay);
      ++prev;
    }
  }
}

void TriggerTracker::RemoveBody(BodyId body) {
  auto involves = [body](const TriggerPair& p) { return p.trigger == body || p.other == body; };
  for (const TriggerPair& p : previous_) {
    if (involves(p)) removed_.push_back(p);
  }
  // Erased here so that MergeWithPrevious does not report the same exit twice.
  std::erase_if(previous_, involves);
}

void TriggerTracker::Emit(const TriggerPair& pair, TriggerPhase phase) {
  events_.push_back({pair.trigger, pair.other, pair.triggerUser, pair.otherUser, phase});
}

}  // namespace engine
