#pragma once
// Runs tweens in the world's animate phase (after routines, before LateUpdate). Tweens live in a
// pool: after Reserve(n), starting any of the first n concurrent tweens allocates nothing, and a
// completion callback with a capture of up to 48 bytes is stored inline.
//
// Timing: a tween runs on game time unless made Unscaled. It waits `delay` seconds, captures its
// start value, moves for `duration` seconds, lands exactly on its end value, and then its
// completion runs. Tweens finishing in the same frame complete in the order they were started,
// after every tween of the frame has been applied. A tween started from a completion callback
// starts counting on the next frame.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Subsystem.h"
#include "engine/motion/TweenHandle.h"
#include "engine/motion/TweenRecord.h"

namespace engine {

class World;

class TweenSystem final : public Subsystem {
 public:
  explicit TweenSystem(World& world);

  void Reserve(std::size_t count);
  std::size_t ActiveCount() const { return active_.size() - dead_; }

  TweenHandle Move(Object& target, glm::vec3 to, float duration);
  TweenHandle LocalMove(Object& target, glm::vec3 to, float duration);
  // Hops `jumps` times, each `height` high, on the way to the world position `to`.
  TweenHandle Jump(Object& target, glm::vec3 to, float height, int jumps, float duration);
  TweenHandle Rotate(Object& target, glm::quat to, float duration);
  TweenHandle LocalRotate(Object& target, glm::quat to, float duration);
  // Turns the object so its forward (+Z) points along the world direction.
  TweenHandle LookAt(Object& target, glm::vec3 direction, float duration, glm::vec3 up = {0.0f, 1.0f, 0.0f});
  TweenHandle Scale(Object& target, glm::vec3 to, float duration);
  // Shakes the local position and returns it to where it started. Snapping rounds the offsets to
  // whole units; fadeOut lets the swings die away.
  TweenHandle ShakePosition(Object& target, float duration, glm::vec3 strength, int vibrato = 10,
                            float randomness = 90.0f, bool snapping = false, bool fadeOut = true);
  // A number from `from` to `to`, handed to the setter every frame (counters, fills). With an
  // owner it stops when the owner is destroyed.
  TweenHandle Float(float from, float to, float duration, TweenValueSetter setter);
  TweenHandle Float(Object& owner, float from, float to, float duration, TweenValueSetter setter);

  // Stops every tween bound to the object without completing it; returns how many.
  int Kill(const Object& target);
  void KillAll();

  void Animate(float dt) override;

  // For TweenHandle: the records of a live tween; null when the handle is stale.
  TweenMotion* Find(std::uint32_t index, std::uint32_t generation);
  TweenExtras& Extras(std::uint32_t index) { return extras_[index]; }
  void KillRecord(std::uint32_t index, bool complete);
  void KillChannel(std::uint32_t keep);

 private:
  std::uint32_t Acquire();
  TweenHandle Begin(Object* target, TweenProperty property, TweenShape shape, float duration);
  void Release(std::uint32_t index);
  void MarkDead(std::uint32_t index);
  // Every live tween, finished ones waiting for their completion included; visit(index).
  template <class F>
  void ForEachRunning(F&& visit);
  // Releases a killed tween or one whose target is gone.
  void Drop(std::uint32_t index);
  TweenMotion& Last() { return motions_[active_.back()]; }
  TweenExtras& LastExtras() { return extras_[active_.back()]; }
  bool Advance(std::uint32_t index, Object* target, float dt);  // true when finished
  void Capture(std::uint32_t index, Object* target);
  void Apply(std::uint32_t index, Object* target, float t);
  void ApplyValue(std::uint32_t index, float p);

  World& world_;
  // Slot i of both arrays is one tween; the step walks motions_ and reads extras_ only when the
  // motion needs them.
  std::vector<TweenMotion> motions_;
  std::vector<TweenExtras> extras_;
  std::vector<std::uint32_t> free_;
  std::vector<std::uint32_t> active_;
  std::vector<std::uint32_t> finished_;  // finished this step, completions still to call
  std::size_t dead_ = 0;                 // killed records still listed in active_ until the next sweep
};

}  // namespace engine
