#pragma once
// Names one started tween and configures it right after the start:
//   Tweens::Move(crate, {0, 2, 0}, 0.5f).Ease(Ease::OutBack).Delay(0.2f).OnComplete([&] { ... });
// A handle to a finished or killed tween is stale: its calls do nothing and IsActive is false.
#include <cstdint>

#include "engine/motion/TweenRecord.h"

namespace engine {

class TweenSystem;

class TweenHandle {
 public:
  TweenHandle() = default;
  TweenHandle(TweenSystem* system, std::uint32_t index, std::uint32_t generation)
      : system_(system), index_(index), generation_(generation) {}

  TweenHandle Ease(engine::Ease ease) const;
  // A designer curve as the ease: t in [0, 1] spans the curve's keys. The curve must outlive the tween.
  TweenHandle Ease(const AnimationCurve& curve) const;
  TweenHandle Delay(float seconds) const;
  TweenHandle OnComplete(TweenCallback callback) const;
  TweenHandle Unscaled(bool unscaled = true) const;
  // Kills the target's other running tweens of the same channel (position, rotation, scale or value).
  // A tween without a target (an unbound Float) has no such rivals and replaces nothing.
  TweenHandle Replace() const;

  bool IsActive() const { return Record() != nullptr; }
  // Stops the tween where it is; with complete, jumps to the end and calls its completion first.
  // A tween that finished this frame is running until its completion is called, so a completion
  // that ran before it may still kill it, once.
  void Kill(bool complete = false) const;

 private:
  TweenMotion* Record() const;

  TweenSystem* system_ = nullptr;
  std::uint32_t index_ = 0;
  std::uint32_t generation_ = 0;
};

}  // namespace engine
