/*
 * Steps pooled tweens once per Animate call. A start method takes a slot through Begin, which
 * appends it to active_, then fills in end values through Last() or LastExtras(), so no other
 * tween may start in between. Animate walks active_, captures the start value once the delay has
 * passed, applies the eased value and moves finished tweens to finished_, whose completions run
 * last. A kill marks the record dead and raises its generation, and a later sweep frees the slot,
 * so killing from a setter or callback removes nothing from a list being walked.
 */
#include "engine/motion/TweenSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"

namespace engine {
namespace {

enum class Channel { Position, Rotation, Scale, Value };

// The table is indexed by the enum's value, so its order must follow TweenProperty. World and
// local variants share a channel: Replace on a Move also kills a LocalMove, Jump or shake on the
// same object.
Channel ChannelOf(TweenProperty p) {
  static constexpr Channel kChannels[] = {Channel::Position, Channel::Position, Channel::Rotation,
                                          Channel::Rotation, Channel::Scale,    Channel::Value};
  return kChannels[static_cast<int>(p)];
}

glm::vec3 Snap(glm::vec3 v) { return glm::round(v); }

void Write(Transform& tr, TweenProperty property, const glm::vec3& v) {
  if (property == TweenProperty::Position)
    tr.SetPosition(v);
  else if (property == TweenProperty::LocalPosition)
    tr.SetLocalPosition(v);
  else
    tr.SetLocalScale(v);
}

// The step of a started plain tween (TweenMotion::Plain), the common case, kept to the motion
// record alone: the same arithmetic as Advance and Apply.
bool StepPlain(TweenMotion& m, Object& target, float dt) {
  m.elapsed += dt;
  // A zero duration gives t = 1 at once, which finishes the tween in this step and avoids dividing
  // by zero.
  const float t = m.duration > 0.0f ? (m.elapsed - m.delay) / m.duration : 1.0f;
  const float p = Easing::Evaluate(m.ease, std::min(t, 1.0f));
  Write(target.GetTransform(), m.property, m.from + (m.to - m.from) * p);
  return t >= 1.0f;
}

}  // namespace

TweenSystem::TweenSystem(World& world) : world_(world) {}

void TweenSystem::Reserve(std::size_t count) {
  motions_.reserve(count);
  extras_.reserve(count);
  free_.reserve(count);
  active_.reserve(count);
  finished_.reserve(count);
}

// Reuses the most recently freed slot before growing. Growth can move both arrays, so a reference
// to a record must not be kept across anything that may start a tween.
std::uint32_t TweenSystem::Acquire() {
  if (!free_.empty()) {
    const std::uint32_t index = free_.back();
    free_.pop_back();
    return index;
  }
  motions_.emplace_back();
  extras_.emplace_back();
  return static_cast<std::uint32_t>(motions_.size() - 1);
}

void TweenSystem::Release(std::uint32_t index) {
  TweenExtras& x = extras_[index];
  // The generation has to survive the reset below, one higher, or old handles would match the
  // slot's next tween. A handle made with generation 5 fails against 6. A killed tween has been
  // raised by MarkDead already, and the second step up does no harm.
  const std::uint32_t generation = x.generation + 1;
  x.setter.Reset();
  x.onComplete.Reset();
  x = TweenExtras{};
  x.generation = generation;
  motions_[index] = TweenMotion{};
  free_.push_back(index);
}

// A null target leaves the tween unbound. The start value is not read here but in Capture, once
// the delay is over. A negative or NaN duration becomes 0.
TweenHandle TweenSystem::Begin(Object* target, TweenProperty property, TweenShape shape, float duration) {
  const std::uint32_t index = Acquire();
  TweenMotion& m = motions_[index];
  m.target = target;
  m.bound = target != nullptr;
  m.alive = true;
  m.property = property;
  m.shape = shape;
  m.duration = std::max(0.0f, duration);
  active_.push_back(index);
  return {this, index, extras_[index].generation};
}

TweenHandle TweenSystem::Move(Object& target, glm::vec3 to, float duration) {
  TweenHandle h = Begin(&target, TweenProperty::Position, TweenShape::Line, duration);
  Last().to = to;
  return h;
}

TweenHandle TweenSystem::LocalMove(Object& target, glm::vec3 to, float duration) {
  TweenHandle h = Begin(&target, TweenProperty::LocalPosition, TweenShape::Line, duration);
  Last().to = to;
  return h;
}

TweenHandle TweenSystem::Jump(Object& target, glm::vec3 to, float height, int jumps, float duration) {
  TweenHandle h = Begin(&target, TweenProperty::Position, TweenShape::Jump, duration);
  Last().to = to;
  Last().ease = Ease::Linear;  // the arc carries the motion's character; a straight ground track reads best
  LastExtras().jumpHeight = height;
  LastExtras().jumps = std::max(1, jumps);
  return h;
}

TweenHandle TweenSystem::Rotate(Object& target, glm::quat to, float duration) {
  TweenHandle h = Begin(&target, TweenProperty::Rotation, TweenShape::Line, duration);
  // Slerp expects unit quaternions, so the caller's value is normalised once here instead of at
  // each step.
  LastExtras().toRotation = glm::normalize(to);
  return h;
}

TweenHandle TweenSystem::LocalRotate(Object& target, glm::quat to, float duration) {
  TweenHandle h = Begin(&target, TweenProperty::LocalRotation, TweenShape::Line, duration);
  LastExtras().toRotation = glm::normalize(to);
  return h;
}

TweenHandle TweenSystem::LookAt(Object& target, glm::vec3 direction, float duration, glm::vec3 up) {
  // A near-zero direction cannot be normalised, so the object's current forward stands in for it.
  if (glm::dot(direction, direction) < 1e-12f) direction = target.GetTransform().Forward();
  // Left-handed look-at maps +Z (our forward) onto the direction.
  return Rotate(target, glm::quatLookAtLH(glm::normalize(direction), up), duration);
}

TweenHandle TweenSystem::Scale(Object& target, glm::vec3 to, float duration) {
  TweenHandle h = Begin(&target, TweenProperty::Scale, TweenShape::Line, duration);
  Last().to = to;
  return h;
}

TweenHandle TweenSystem::ShakePosition(Object& target, float duration, glm::vec3 strength, int vibrato,
                                       float randomness, bool snapping, bool fadeOut) {
  TweenHandle h = Begin(&target, TweenProperty::LocalPosition, TweenShape::Shake, duration);
  Last().ease = Ease::Linear;
  TweenExtras& x = LastExtras();
  // The seed is drawn once and stored, so each step samples the same shake at a later time instead
  // of a new random one.
  x.shake = {strength, std::max(1, vibrato), randomness, world_.Rng().NextU32(), fadeOut};
  x.snapping = snapping;
  return h;
}

TweenHandle TweenSystem::Float(float from, float to, float duration, TweenValueSetter setter) {
  TweenHandle h = Begin(nullptr, TweenProperty::Value, TweenShape::Line, duration);
  Last().from.x = from;
  Last().to.x = to;
  LastExtras().setter = std::move(setter);
  return h;
}

TweenHandle TweenSystem::Float(Object& owner, float from, float to, float duration, TweenValueSetter setter) {
  // Starts unbound and is bound afterwards; Last() still names this tween because its index was
  // just appended.
  TweenHandle h = Float(from, to, duration, std::move(setter));
  Last().target = &owner;
  Last().bound = true;
  return h;
}

// The pointer holds only until the pool next grows. The alive test matters because a slot keeps
// its number while it waits to be swept.
TweenMotion* TweenSystem::Find(std::uint32_t index, std::uint32_t generation) {
  if (index >= motions_.size()) return nullptr;
  TweenMotion& m = motions_[index];
  return m.alive && extras_[index].generation == generation ? &m : nullptr;
}

void TweenSystem::MarkDead(std::uint32_t index) {
  TweenMotion& m = motions_[index];
  m.alive = false;
  ++extras_[index].generation;  // stale handles read as finished at once
  // A finishing record is already off the active list; the completion pass sweeps it.
  if (!m.finishing) ++dead_;
}

// Visitors may meet an index twice while Animate is compacting: if A is dropped from [A, B, C],
// the list reads [B, B, C] while C steps. The alive test skips the second B once the first visit
// has marked it dead.
template <class F>
void TweenSystem::ForEachRunning(F&& visit) {
  for (std::uint32_t index : active_)
    if (motions_[index].alive) visit(index);
  // Finished this step, completion not yet called: still running until then.
  for (std::uint32_t index : finished_)
    if (motions_[index].alive && motions_[index].finishing) visit(index);
}

void TweenSystem::KillRecord(std::uint32_t index, bool complete) {
  if (!motions_[index].alive) return;
  Object* target = motions_[index].target.Get();
  TweenCallback callback;
  if (complete && (!motions_[index].bound || target)) {
    // A tween completed during its delay has no start value yet, so it is captured before the end
    // is applied.
    if (!motions_[index].started) Capture(index, target);
    Apply(index, target, 1.0f);
    callback = std::move(extras_[index].onComplete);  // the setter may have grown the pool: index again
  }
  // Marked dead before the callback runs, so the callback already sees a stale handle. If the
  // tween was waiting in finished_, the completion pass finds it dead and does not call its
  // completion again.
  MarkDead(index);
  if (callback) callback();
}

void TweenSystem::KillChannel(std::uint32_t keep) {
  const TweenMotion& kept = motions_[keep];
  if (!kept.bound) return;  // a tween without a target shares its channel with no other
  const Channel channel = ChannelOf(kept.property);
  const RefHandle target = kept.target.Handle();
  // MarkDead neither grows the pool nor edits the lists, so `kept` stays valid throughout. The
  // rivals' completions are not called.
  ForEachRunning([&](std::uint32_t index) {
    const TweenMotion& m = motions_[index];
    if (index != keep && m.bound && m.target.Handle() == target && ChannelOf(m.property) == channel) MarkDead(index);
  });
}

int TweenSystem::Kill(const Object& target) {
  int killed = 0;
  ForEachRunning([&](std::uint32_t index) {
    const TweenMotion& m = motions_[index];
    if (!m.bound || m.target.Handle() != target.Handle()) return;
    MarkDead(index);
    ++killed;
  });
  return killed;
}

void TweenSystem::KillAll() {
  ForEachRunning([this](std::uint32_t index) { MarkDead(index); });
}

void TweenSystem::Capture(std::uint32_t index, Object* target) {
  TweenMotion& m = motions_[index];
  m.started = true;
  // Returns before target is used, because an unbound value tween has a null one; its start value
  // was set by Float.
  if (m.property == TweenProperty::Value) return;
  const Transform& t = target->GetTransform();
  switch (m.property) {
    case TweenProperty::Position:
      m.from = t.Position();
      break;
    case TweenProperty::LocalPosition:
      m.from = t.LocalPosition();
      break;
    case TweenProperty::Rotation:
      extras_[index].fromRotation = t.Rotation();
      break;
    case TweenProperty::LocalRotation:
      extras_[index].fromRotation = t.LocalRotation();
      break;
    case TweenProperty::Scale:
      m.from = t.LocalScale();
      break;
    case TweenProperty::Value:
      break;
  }
  if (m.shape == TweenShape::Shake) m.to = m.from;
}

void TweenSystem::ApplyValue(std::uint32_t index, float p) {
  // Value tweens use only the x components: from 10 to 20 at p = 0.25 hands 12.5 to the setter.
  const TweenMotion& m = motions_[index];
  const float value = m.from.x + (m.to.x - m.from.x) * p;
  if (TweenValueSetter& setter = extras_[index].setter) setter(value);
}

void TweenSystem::Apply(std::uint32_t index, Object* target, float t) {
  const TweenMotion& m = motions_[index];
  // t is the plain time fraction and p the eased progress; the shapes below differ in which of the
  // two they follow.
  const float p = m.curved ? extras_[index].curve->EvaluateNormalised(t) : Easing::Evaluate(m.ease, t);
  if (m.property == TweenProperty::Value) return ApplyValue(index, p);
  Transform& tr = target->GetTransform();
  glm::vec3 v = m.from + (m.to - m.from) * p;
  // The arc follows t, so easing the ground track does not skew the hops. With height 2 and two
  // jumps, t = 0.25 is halfway through the first hop and adds the full 2 to y.
  if (m.shape == TweenShape::Jump) v.y += TweenMath::JumpHeight(t, extras_[index].jumpHeight, extras_[index].jumps);
  if (m.shape == TweenShape::Shake) {
    const TweenExtras& x = extras_[index];
    // The shake is sampled at p, so an ease changes how fast its swings are played through.
    const glm::vec3 offset = TweenMath::ShakeOffset(p, x.shake);
    v = m.from + (x.snapping ? Snap(offset) : offset);
  }
  if (m.property == TweenProperty::Rotation)
    tr.SetRotation(glm::slerp(extras_[index].fromRotation, extras_[index].toRotation, p));
  else if (m.property == TweenProperty::LocalRotation)
    tr.SetLocalRotation(glm::slerp(extras_[index].fromRotation, extras_[index].toRotation, p));
  else
    Write(tr, m.property, v);
}

bool TweenSystem::Advance(std::uint32_t index, Object* target, float dt) {
  TweenMotion& m = motions_[index];
  m.elapsed += dt;
  if (m.elapsed < m.delay) return false;
  if (!m.started) Capture(index, target);
  // Time left over after the delay counts as movement in the same step. With delay 0.5, duration 2
  // and elapsed 1.5, moving is 1 and t is 0.5.
  const float moving = m.elapsed - m.delay;
  const float t = m.duration > 0.0f ? moving / m.duration : 1.0f;
  // A value setter run by Apply may grow the pool and leave m dangling, so nothing after this call
  // reads it.
  Apply(index, target, std::min(t, 1.0f));
  return t >= 1.0f;
}

void TweenSystem::Animate(float dt) {
  const float realDt = world_.Clock().unscaledDeltaTime;
  std::size_t kept = 0;
  // The count is fixed before the walk, so tweens that setters append wait until the next frame
  // for their first step.
  const std::size_t count = active_.size();
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint32_t index = active_[i];
    TweenMotion& m = motions_[index];
    Object* target = m.bound ? m.target.Get() : nullptr;
    if (!m.alive || (m.bound && !target)) {
      Drop(index);
      continue;
    }
    const float step = m.unscaled ? realDt : dt;
    // A value setter may start tweens and grow the pool: look the record up again after it ran.
    const bool plain = m.started && m.Plain();
    const bool finished = plain ? StepPlain(m, *target, step) : Advance(index, target, step);
    if (!plain && !motions_[index].alive) {  // its own setter killed it
      Drop(index);
    } else if (finished) {
      // The flag tells MarkDead not to count this record in dead_, since it is leaving active_.
      motions_[index].finishing = true;
      finished_.push_back(index);
    } else {
      // kept never passes i, so this overwrites only entries that have already been read.
      active_[kept++] = index;
    }
  }
  // Value setters may have started tweens during the pass; keep them behind the survivors.
  const auto added = active_.begin() + static_cast<std::ptrdiff_t>(count);
  // With 5 tweens at the start, 3 survivors and 2 added, entries 5 and 6 move to 3 and 4 and the
  // list shrinks to 5.
  kept = static_cast<std::size_t>(std::copy(added, active_.end(), active_.begin() + static_cast<std::ptrdiff_t>(kept)) -
                                  active_.begin());
  active_.resize(kept);
  // Completions run after every tween of the frame is applied; a callback may start or kill
  // tweens, including ones still waiting for their own completion here.
  for (std::size_t i = 0; i < finished_.size(); ++i) {
    const std::uint32_t index = finished_[i];
    TweenCallback callback;
    if (motions_[index].alive) callback = std::move(extras_[index].onComplete);
    // Released before the callback, so a tween started there can reuse the slot. The callback was
    // moved out first because Release resets it.
    Release(index);
    if (callback) callback();
  }
  finished_.clear();
}

// Killed, or its target was destroyed: the tween stops silently.
void TweenSystem::Drop(std::uint32_t index) {
  // A tween whose target vanished is still marked alive and was never counted in dead_, so only
  // killed ones are subtracted.
  if (!motions_[index].alive) --dead_;
  Release(index);
}

}  // namespace engine
