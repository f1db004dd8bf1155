/*
 * Configures a tween through its record, which is looked up again by index and generation on each
 * call instead of being kept as a pointer. Setters return the handle even when the lookup fails,
 * so a chain can go on.
 */
#include "engine/motion/TweenHandle.h"

#include <algorithm>

#include "engine/motion/TweenSystem.h"

namespace engine {

TweenRecord* TweenHandle::Record() const { return system_ ? system_->Find(index_, generation_) : nullptr; }

TweenHandle TweenHandle::Ease(engine::Ease ease) const {
  if (TweenRecord* r = Record()) {
    r->ease = ease;
    r->curve = nullptr;
  }
  return *this;
}

TweenHandle TweenHandle::Ease(const AnimationCurve& curve) const {
  if (TweenRecord* r = Record()) r->curve = &curve;
  return *this;
}

TweenHandle TweenHandle::Delay(float seconds) const {
  // Negative delays become 0, and so does NaN, because std::max keeps its first argument when the
  // comparison fails.
  if (TweenRecord* r = Record()) r->delay = std::max(0.0f, seconds);
  return *this;
}

TweenHandle TweenHandle::OnComplete(TweenCallback callback) const {
  if (TweenRecord* r = Record()) r->onComplete = std::move(callback);
  return *this;
}

TweenHandle TweenHandle::Unscaled(bool unscaled) const {
  if (TweenRecord* r = Record()) r->unscaled = unscaled;
  return *this;
}

TweenHandle TweenHandle::Replace() const {
  // KillChannel gets only the index, so the generation must be checked here first.
  if (Record()) system_->KillChannel(index_);
  return *this;
}

void TweenHandle::Kill(bool complete) const {
  if (Record()) system_->KillRecord(index_, complete);
}

}  // namespace engine
