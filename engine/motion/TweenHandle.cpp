/*
 * Passes each chained setting on to the pooled tween that the handle names. A call first looks the
 * tween up by index and generation through Record(), so a default or stale handle changes nothing.
 * Setters write straight into the system's records and return a copy of the handle for the next
 * link.
 */
#include "engine/motion/TweenHandle.h"

#include <algorithm>

#include "engine/motion/TweenSystem.h"

namespace engine {

TweenMotion* TweenHandle::Record() const { return system_ ? system_->Find(index_, generation_) : nullptr; }

TweenHandle TweenHandle::Ease(engine::Ease ease) const {
  if (TweenMotion* r = Record()) {
    r->ease = ease;
    r->curved = false;
    system_->Extras(index_).curve = nullptr;
  }
  return *this;
}

TweenHandle TweenHandle::Ease(const AnimationCurve& curve) const {
  if (TweenMotion* r = Record()) {
    r->curved = true;
    system_->Extras(index_).curve = &curve;
  }
  return *this;
}

TweenHandle TweenHandle::Delay(float seconds) const {
  // NaN becomes 0 as well, because std::max keeps its first argument when the comparison is false.
  if (TweenMotion* r = Record()) r->delay = std::max(0.0f, seconds);
  return *this;
}

TweenHandle TweenHandle::OnComplete(TweenCallback callback) const {
  if (Record()) system_->Extras(index_).onComplete = std::move(callback);
  return *this;
}

TweenHandle TweenHandle::Unscaled(bool unscaled) const {
  if (TweenMotion* r = Record()) r->unscaled = unscaled;
  return *this;
}

TweenHandle TweenHandle::Replace() const {
  if (Record()) system_->KillChannel(index_);
  return *this;
}

void TweenHandle::Kill(bool complete) const {
  if (Record()) system_->KillRecord(index_, complete);
}

}  // namespace engine
