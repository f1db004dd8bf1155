#include "engine/motion/TweenSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"

namespace engine {
namespace {

enum class Channel { Position, Rotation, Scale, Value };

Channel ChannelOf(TweenProperty p) {
  static constexpr Channel kChannels[] = {Channel::Position, Channel::Position, Channel::Rotation,
                                          Channel::Rotation, Channel::Scale,    Channel::Value};
  return kChannels[static_cast<int>(p)];
}

glm::vec3 Snap(glm::vec3 v) { return glm::round(v); }

}  // namespace

TweenSystem::TweenSystem(World& world) : world_(world) {}

void TweenSystem::Reserve(std::size_t count) {
  slots_.reserve(count);
  free_.reserve(count);
  active_.reserve(count);
  finished_.reserve(count);
}

std::uint32_t TweenSystem::Acquire() {
  if (!free_.empty()) {
    const std::uint32_t index = free_.back();
    free_.pop_back();
    return index;
  }
  slots_.emplace_back();
  return static_cast<std::uint32_t>(slots_.size() - 1);
}

void TweenSystem::Release(std::uint32_t index) {
  TweenRecord& r = slots_[index];
  const std::uint32_t generation = r.generation + 1;
  r.setter.Reset();
  r.onComplete.Reset();
  r = TweenRecord{};
  r.generation = generation;
  free_.push_back(index);
}

TweenHandle TweenSystem::Begin(Object* target, TweenProperty property, TweenShape shape, float duration) {
  const std::uint32_t index = Acquire();
  TweenRecord& r = slots_[index];
  r.target = target;
  r.bound = target != nullptr;
  r.alive = true;
  r.property = property;
  r.shape = shape;
  r.duration = std::max(0.0f, duration);
  active_.push_back(index);
  return {this, index, r.generation};
}

TweenRecord& TweenSystem::Last() { return slots_[active_.back()]; }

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
  TweenRecord& r = Last();
  r.to = to;
  r.jumpHeight = height;
  r.jumps = std::max(1, jumps);
  r.ease = Ease::Linear;  // the arc carries the motion's character; a straight ground track reads best
  return h;
}

TweenHandle TweenSystem::Rotate(Object& target, glm::quat to, float duration) {
  TweenHandle h = Begin(&target, TweenProperty::Rotation, TweenShape::Line, duration);
  Last().toRotation = glm::normalize(to);
  return h;
}

TweenHandle TweenSystem::LocalRotate(Object& target, glm::quat to, float duration) {
  TweenHandle h = Begin(&target, TweenProperty::LocalRotation, TweenShape::Line, duration);
  Last().toRotation = glm::normalize(to);
  return h;
}

TweenHandle TweenSystem::LookAt(Object& target, glm::vec3 direction, float duration, glm::vec3 up) {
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
  TweenRecord& r = Last();
  r.shake = {strength, std::max(1, vibrato), randomness, world_.Rng().NextU32(), fadeOut};
  r.snapping = snapping;
  r.ease = Ease::Linear;
  return h;
}

TweenHandle TweenSystem::Float(float from, float to, float duration, TweenValueSetter setter) {
  TweenHandle h = Begin(nullptr, TweenProperty::Value, TweenShape::Line, duration);
  TweenRecord& r = Last();
  r.from.x = from;
  r.to.x = to;
  r.setter = std::move(setter);
  return h;
}

TweenHandle TweenSystem::Float(Object& owner, float from, float to, float duration, TweenValueSetter setter) {
  TweenHandle h = Float(from, to, duration, std::move(setter));
  Last().target = &owner;
  Last().bound = true;
  return h;
}

TweenRecord* TweenSystem::Find(std::uint32_t index, std::uint32_t generation) {
  if (index >= slots_.size()) return nullptr;
  TweenRecord& r = slots_[index];
  return r.alive && r.generation == generation ? &r : nullptr;
}

void TweenSystem::MarkDead(TweenRecord& r) {
  r.alive = false;
  ++r.generation;  // stale handles read as finished at once
  // A finishing record is already off the active list; the completion pass sweeps it.
  if (!r.finishing) ++dead_;
}

template <class F>
void TweenSystem::ForEachRunning(F&& visit) {
  for (std::uint32_t index : active_)
    if (slots_[index].alive) visit(slots_[index]);
  // Finished this step, completion not yet called: still running until then.
  for (std::uint32_t index : finished_)
    if (slots_[index].alive && slots_[index].finishing) visit(slots_[index]);
}

void TweenSystem::KillRecord(std::uint32_t index, bool complete) {
  TweenRecord& r = slots_[index];
  if (!r.alive) return;
  TweenCallback callback;
  if (complete && (!r.bound || r.target)) {
    if (!r.started) Capture(r);
    Apply(r, 1.0f);
    callback = std::move(r.onComplete);
  }
  MarkDead(r);
  if (callback) callback();
}

void TweenSystem::KillChannel(std::uint32_t keep) {
  const TweenRecord& kept = slots_[keep];
  if (!kept.bound) return;  // a tween without a target shares its channel with no other
  const Channel channel = ChannelOf(kept.property);
  const RefHandle target = kept.target.Handle();
  ForEachRunning([&](TweenRecord& r) {
    if (&r != &kept && r.bound && r.target.Handle() == target && ChannelOf(r.property) == channel) MarkDead(r);
  });
}

int TweenSystem::Kill(const Object& target) {
  int killed = 0;
  ForEachRunning([&](TweenRecord& r) {
    if (!r.bound || r.target.Handle() != target.Handle()) return;
    MarkDead(r);
    ++killed;
  });
  return killed;
}

void TweenSystem::KillAll() {
  ForEachRunning([this](TweenRecord& r) { MarkDead(r); });
}

void TweenSystem::Capture(TweenRecord& r) {
  r.started = true;
  if (r.property == TweenProperty::Value) return;
  const Transform& t = r.target->GetTransform();
  switch (r.property) {
    case TweenProperty::Position:
      r.from = t.Position();
      break;
    case TweenProperty::LocalPosition:
      r.from = t.LocalPosition();
      break;
    case TweenProperty::Rotation:
      r.fromRotation = t.Rotation();
      break;
    case TweenProperty::LocalRotation:
      r.fromRotation = t.LocalRotation();
      break;
    case TweenProperty::Scale:
      r.from = t.LocalScale();
      break;
    case TweenProperty::Value:
      break;
  }
  if (r.shape == TweenShape::Shake) r.to = r.from;
}

void TweenSystem::Apply(TweenRecord& r, float t) {
  const float p = r.curve ? r.curve->EvaluateNormalised(t) : Easing::Evaluate(r.ease, t);
  if (r.property == TweenProperty::Value) {
    if (r.setter) r.setter(r.from.x + (r.to.x - r.from.x) * p);
    return;
  }
  Transform& tr = r.target->GetTransform();
  glm::vec3 v = r.from + (r.to - r.from) * p;
  if (r.shape == TweenShape::Jump) v.y += TweenMath::JumpHeight(t, r.jumpHeight, r.jumps);
  if (r.shape == TweenShape::Shake) {
    const glm::vec3 offset = TweenMath::ShakeOffset(p, r.shake);
    v = r.from + (r.snapping ? Snap(offset) : offset);
  }
  switch (r.property) {
    case TweenProperty::Position:
      tr.SetPosition(v);
      break;
    case TweenProperty::LocalPosition:
      tr.SetLocalPosition(v);
      break;
    case TweenProperty::Rotation:
      tr.SetRotation(glm::slerp(r.fromRotation, r.toRotation, p));
      break;
    case TweenProperty::LocalRotation:
      tr.SetLocalRotation(glm::slerp(r.fromRotation, r.toRotation, p));
      break;
    case TweenProperty::Scale:
      tr.SetLocalScale(v);
      break;
    case TweenProperty::Value:
      break;
  }
}

bool TweenSystem::Advance(TweenRecord& r, float dt) {
  r.elapsed += dt;
  if (r.elapsed < r.delay) return false;
  if (!r.started) Capture(r);
  const float moving = r.elapsed - r.delay;
  const float t = r.duration > 0.0f ? moving / r.duration : 1.0f;
  Apply(r, std::min(t, 1.0f));
  return t >= 1.0f;
}

void TweenSystem::Animate(float dt) {
  const float realDt = world_.Clock().unscaledDeltaTime;
  std::size_t kept = 0;
  const std::size_t count = active_.size();
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint32_t index = active_[i];
    if (Sweep(index)) continue;
    // A value setter may start tweens and grow the pool: look the record up again after it ran.
    const bool finished = Advance(slots_[index], slots_[index].unscaled ? realDt : dt);
    if (!slots_[index].alive) {  // its own setter killed it
      Sweep(index);
    } else if (finished) {
      slots_[index].finishing = true;
      finished_.push_back(index);
    } else {
      active_[kept++] = index;
    }
  }
  // Value setters may have started tweens during the pass; keep them behind the survivors.
  const auto added = active_.begin() + static_cast<std::ptrdiff_t>(count);
  kept = static_cast<std::size_t>(std::copy(added, active_.end(), active_.begin() + static_cast<std::ptrdiff_t>(kept)) -
                                  active_.begin());
  active_.resize(kept);
  // Completions run after every tween of the frame is applied; a callback may start or kill
  // tweens, including ones still waiting for their own completion here.
  for (std::size_t i = 0; i < finished_.size(); ++i) {
    const std::uint32_t index = finished_[i];
    TweenCallback callback;
    if (slots_[index].alive) callback = std::move(slots_[index].onComplete);
    Release(index);
    if (callback) callback();
  }
  finished_.clear();
}

bool TweenSystem::Sweep(std::uint32_t index) {
  TweenRecord& r = slots_[index];
  if (r.alive && !(r.bound && !r.target)) return false;
  if (!r.alive) --dead_;
  Release(index);  // killed, or its target was destroyed: stop silently
  return true;
}

}  // namespace engine
