/*
 * Gathers the ids of changed transforms: Changed compares round numbers to list a transform once
 * per round, and Take hands over the list and opens the next round.
 */
#include "engine/core/TransformWatch.h"

#include "engine/core/Transform.h"

namespace engine {

void TransformWatch::Take(std::vector<std::uint32_t>& out) {
  out.swap(changed_);
  changed_.clear();
  if (++round_ == 0) round_ = 1;  // 0 is what a transform holds before it is first listed
}

void TransformWatch::Watch(Transform& t, TransformWatch* watch, std::uint32_t id) {
  t.watch_ = watch;
  t.watchId_ = watch ? id : 0;
  // No round is numbered 0, so the first change under the new watch is listed.
  t.watchRound_ = 0;
}

void TransformWatch::Rename(Transform& t, std::uint32_t id) {
  if (t.watch_ != this) return;
  t.watchId_ = id;
  if (t.watchRound_ == round_) changed_.push_back(id);
}

void TransformWatch::Changed(Transform& t) {
  if (t.watchRound_ == round_) return;
  t.watchRound_ = round_;
  changed_.push_back(t.watchId_);
}

}  // namespace engine
