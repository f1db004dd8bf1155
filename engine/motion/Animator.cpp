/*
 * Plays a controller's states on an object and its children. Bind turns paths, event names and
 * parameters into handles and indices; each Step then advances time, fires events, checks
 * transitions and writes the pose. Bind, Play and transitions all change state through Enter,
 * which restarts the state's time and sets up a blend if one is asked for. State time is
 * normalized, so 1 is one full pass, and it keeps growing past 1 until sampling clamps or wraps
 * it. Parameters of every type are stored as floats, with 0 meaning false.
 */
#include "engine/motion/Animator.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/motion/AnimatorSystem.h"

namespace engine {
namespace {

// Bits of a target's channel mask, which collects what any state animates on that object.
enum Channel : std::uint8_t { kPosition = 1, kRotation = 2, kScale = 4 };

// Positions and scales interpolate straight, rotations along the sphere.
glm::vec3 Blend(glm::vec3 a, glm::vec3 b, float f) { return glm::mix(a, b, f); }
glm::quat Blend(glm::quat a, glm::quat b, float f) { return glm::slerp(a, b, f); }

// The track's value at time t; keys sorted by time.
template <class Key>
auto Sample(const std::vector<Key>& keys, float t) {
  // Needs at least one key, which EvaluateState ensures by skipping empty channels.
  if (keys.size() == 1 || t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  // Finds the last key not later than t, stopping at the second-last so that i + 1 stays valid.
  // With keys at 0, 0.5 and 1 and t = 0.6, i becomes 1 and f is 0.2.
  std::size_t i = 0;
  while (i + 2 < keys.size() && keys[i + 1].time <= t) ++i;
  const float span = keys[i + 1].time - keys[i].time;
  const float f = span > 0.0f ? std::clamp((t - keys[i].time) / span, 0.0f, 1.0f) : 1.0f;
  return Blend(keys[i].value, keys[i + 1].value, f);
}

// Crossings of event time e (repeated every 1 when looping) in (previous, current]. A state just
// entered starts from a hair below 0 so that events at time 0 are due; for any later event it
// starts at 0, or an event at 1 of a looping state would count the entry as a loop's end.
int Crossings(float e, float previous, float current, bool loop) {
  if (e > 0.0f) previous = std::max(previous, 0.0f);
  if (!loop) return previous < e && e <= std::min(current, 1.0f) ? 1 : 0;
  // With e = 0.25, a step from 0.9 to 2.3 gives floor(2.05) - floor(0.65) = 2, for the crossings
  // at 1.25 and 2.25. Time running backwards gives zero or less, which fires nothing.
  return static_cast<int>(std::floor(current - e) - std::floor(previous - e));
}

}  // namespace

int Animator::StringToHash(std::string_view name) {
  // 32-bit FNV-1a: xor first, then multiply. The arithmetic is unsigned so that overflow wraps,
  // and a name gives the same id on every call.
  std::uint32_t h = 2166136261u;
  for (char c : name) h = (h ^ static_cast<std::uint8_t>(c)) * 16777619u;
  return static_cast<int>(h);
}

std::string Animator::Validate() const {
  const AnimatorController* c = controller.Get();
  // With no controller or no object there is nothing to check yet, which counts as valid.
  if (!c || !HasObject()) return {};
  for (const AnimatorStateDef& state : c->states)
    for (const AnimationEventDef& e : state.events)
      if (!AnimationEvents::Find(GetObject(), e.operation))
        return fmt::format(
            "animator on '{}': state '{}' has an event calling '{}', but no behaviour on '{}' has that operation",
            GetObject().Name(), state.name, e.operation, GetObject().Name());
  return {};
}

void Animator::OnEnable() {
  if (World* world = GetObject().GetWorld()) world->GetSubsystem<AnimatorSystem>().Add(*this);
}

void Animator::OnDisable() {
  // Unlike OnEnable, this accepts a world that has no AnimatorSystem.
  if (World* world = GetObject().GetWorld())
    if (auto* system = world->FindSubsystem<AnimatorSystem>()) system->Remove(*this);
}

void Animator::Bind() {
  // Everything is cleared first, so a missing or invalid controller leaves bound_ null, the state
  // in which Step and Play do nothing.
  bound_ = nullptr;
  parameters_.clear();
  targets_.clear();
  states_.clear();
  const AnimatorController* c = controller.Get();
  if (!c) return;
  if (!c->IsCompiled())
    if (std::string problem = c->Validate(); !problem.empty()) {
      Log::Error("[Animator] '{}': {}", GetObject().Name(), problem);
      return;
    }
  // Set before the calls below, because BindStates and ApplyPose read the states through it.
  bound_ = c;
  // Kept in the controller's order, since compiled conditions refer to parameters by index.
  for (const AnimatorParameter& p : c->parameters)
    parameters_.push_back({StringToHash(p.name), p.type,
                           p.type == AnimatorParameterType::Float ? p.defaultFloat : (p.defaultBool ? 1.0f : 0.0f)});
  BindStates();
  // Sized only after BindStates has collected the targets; EvaluateState writes one pose per
  // target without growing the buffers.
  pose_.resize(targets_.size());
  fromPose_.resize(targets_.size());
  Enter(c->DefaultStateIndex(), 0.0f);
  ApplyPose();
}

int Animator::TargetFor(const std::string& path, const std::string& state) {
  // An empty path means the animator's own object.
  Object* object = path.empty() ? &GetObject() : GetObject().Find(path);
  if (!object) {
    Log::Error("[Animator] '{}': state '{}' animates '{}', which is no child of it", GetObject().Name(), state, path);
    return -1;
  }
  // Tracks of different states that reach the same object share one target, so its rest pose is
  // captured once and its channel mask covers them all.
  for (std::size_t i = 0; i < targets_.size(); ++i)
    if (targets_[i].object.Get() == object) return static_cast<int>(i);
  const Transform& t = object->GetTransform();
  // The transform at bind time becomes the rest pose, used wherever a state has no track for a
  // channel.
  targets_.push_back({object, t.LocalPosition(), t.LocalScale(), t.LocalRotation(), 0});
  return static_cast<int>(targets_.size() - 1);
}

void Animator::BindStates() {
  for (const AnimatorStateDef& state : bound_->states) {
    StateBinding binding;
    for (const PoseTrack& track : state.tracks) {
      const int target = TargetFor(track.path, state.name);
      // Stored even when it is -1, so that trackTargets stays parallel to the state's tracks;
      // EvaluateState skips the negative entries.
      binding.trackTargets.push_back(target);
      if (target < 0) continue;
      auto& channels = targets_[static_cast<std::size_t>(target)].channels;
      if (!track.position.empty()) channels |= kPosition;
      if (!track.rotation.empty()) channels |= kRotation;
      if (!track.scale.empty()) channels |= kScale;
    }
    for (const AnimationEventDef& e : state.events) {
      const AnimationEvents::Binding found = AnimationEvents::Find(GetObject(), e.operation);
      if (!found)
        Log::Error("[Animator] '{}': no behaviour has the operation '{}' called by an event of state '{}'",
                   GetObject().Name(), e.operation, state.name);
      binding.events.push_back({e.time, found.behaviour, found.operation});
    }
    // FireEvents walks this list front to back, so the sort sets the firing order within a step.
    // Stable sorting leaves events with equal times in the controller's order.
    std::stable_sort(binding.events.begin(), binding.events.end(),
                     [](const BoundEvent& a, const BoundEvent& b) { return a.time < b.time; });
    // One binding per state, in order, so a state index works for both states_ and bound_->states.
    states_.push_back(std::move(binding));
  }
}

Animator::Parameter* Animator::FindParameter(int hash) {
  // Setting a parameter right after assigning a new controller works because of this check.
  // Binding again puts all parameters back to their defaults and enters the default state.
  if (bound_ != controller.Get()) Bind();
  for (Parameter& p : parameters_)
    if (p.hash == hash) return &p;
  Log::Warning("[Animator] '{}' has no parameter with id {}", GetObject().Name(), hash);
  return nullptr;
}

// The const lookup cannot bind and logs nothing; GetFloat and GetBool turn its null into 0 and
// false.
const Animator::Parameter* Animator::FindParameter(int hash) const {
  for (const Parameter& p : parameters_)
    if (p.hash == hash) return &p;
  return nullptr;
}

void Animator::SetFloat(int id, float value) {
  if (Parameter* p = FindParameter(id)) p->value = value;
}
void Animator::SetBool(int id, bool value) {
  if (Parameter* p = FindParameter(id)) p->value = value ? 1.0f : 0.0f;
}
// A trigger is stored as a bool that CheckTransitions clears when a transition with a condition on
// it is taken.
void Animator::SetTrigger(int id) { SetBool(id, true); }
void Animator::ResetTrigger(int id) { SetBool(id, false); }

float Animator::GetFloat(int id) const {
  const Parameter* p = FindParameter(id);
  return p ? p->value : 0.0f;
}
bool Animator::GetBool(int id) const {
  const Parameter* p = FindParameter(id);
  return p && p->value != 0.0f;
}

bool Animator::Play(std::string_view state) {
  if (bound_ != controller.Get()) Bind();
  if (!bound_) return false;
  const int index = bound_->StateIndex(std::string(state));
  if (index < 0) return false;
  // Cuts over without a blend, also restarting the state if it is already current. The pose is
  // written at once rather than at the next Step.
  Enter(index, 0.0f);
  ApplyPose();
  return true;
}

const std::string& Animator::CurrentStateName() const {
  // Static, so that a reference to it stays valid after the call.
  static const std::string kNone;
  return bound_ ? bound_->states[static_cast<std::size_t>(current_)].name : kNone;
}

void Animator::Enter(int state, float blend) {
  blending_ = blend > 0.0f;
  // The outgoing state and its time must be saved before current_ and normalized_ are overwritten.
  // A blend that interrupts another starts from the state that was being entered, and the older
  // source is dropped.
  if (blending_) {
    from_ = current_;
    fromNormalized_ = normalized_;
    blendElapsed_ = 0.0f;
    blendDuration_ = blend;
  }
  current_ = state;
  normalized_ = 0.0f;
  fresh_ = true;
}

float Animator::Advance(int state, float dt) const {
  const AnimatorStateDef& s = bound_->states[static_cast<std::size_t>(state)];
  // Seconds become a fraction of the state: dt 0.1 at speed 1, state speed 2 and duration 0.5 adds
  // 0.4.
  return dt * speed * s.speed / s.duration;
}

void Animator::Step(float dt) {
  if (!bound_) return;
  // A state just entered starts a hair below 0 so that events at time 0 fire on its first step.
  const float previous = fresh_ ? -1e-4f : normalized_;
  fresh_ = false;
  normalized_ += Advance(current_, dt);
  // Events come before transitions, so an event at time 1 still fires in the step that reaches an
  // exit time of 1.
  FireEvents(previous, normalized_);
  // A handler may have caused a new bind that left no controller.
  if (!bound_) return;
  if (blending_) {
    // The outgoing state keeps moving during the blend but fires no events. The blend's own clock
    // follows the animator's speed, not that of either state.
    fromNormalized_ += Advance(from_, dt);
    blendElapsed_ += dt * speed;
    blending_ = blendElapsed_ < blendDuration_;
  }
  CheckTransitions();
  ApplyPose();
}

void Animator::FireEvents(float previous, float current) {
  const int state = current_;
  const bool loop = bound_->states[static_cast<std::size_t>(state)].loop;
  const std::vector<BoundEvent>& events = states_[static_cast<std::size_t>(state)].events;
  for (std::size_t i = 0; i < events.size(); ++i) {
    const BoundEvent& e = events[i];
    // One pass per crossing, so a long step over several loops fires the event several times.
    for (int n = Crossings(e.time, previous, current, loop); n > 0; --n) {
      Behaviour* target = e.behaviour.Get();
      // Gives up on this event only; later events in the list may belong to other behaviours.
      if (!target || !target->IsActiveAndEnabled()) break;
      e.operation->invoke(*target);
      EventFired.Raise(*this, e.operation->name);
      if (current_ != state || !bound_) return;  // the handler changed state: the rest belongs to the old one
    }
  }
}

bool Animator::ConditionsHold(const AnimatorController::CompiledTransition& t) const {
  // All conditions must hold. An empty list holds too, which lets a transition depend on its exit
  // time alone.
  for (const auto& c : t.conditions) {
    const float v = parameters_[static_cast<std::size_t>(c.parameter)].value;
    const bool ok = c.mode == ConditionMode::If        ? v != 0.0f
                    : c.mode == ConditionMode::IfNot   ? v == 0.0f
                    : c.mode == ConditionMode::Greater ? v > c.threshold
                                                       : v < c.threshold;
    if (!ok) return false;
  }
  return true;
}

void Animator::CheckTransitions() {
  // The first transition that qualifies wins, so their order is their priority, and at most one is
  // taken per step.
  for (const auto& t : bound_->Transitions()) {
    const bool any = t.from == AnimatorController::kAnyState;
    // An any-state transition into the current state is skipped, or it would restart that state on
    // each step while its conditions hold.
    if (any ? t.to == current_ : t.from != current_) continue;
    // Looping time is not wrapped here, so an exit time of 2 waits for two full passes.
    if (t.hasExitTime && normalized_ < t.exitTime) continue;
    if (!ConditionsHold(t)) continue;
    for (const auto& c : t.conditions)  // triggers are used up by the transition that took them
      if (parameters_[static_cast<std::size_t>(c.parameter)].type == AnimatorParameterType::Trigger)
        parameters_[static_cast<std::size_t>(c.parameter)].value = 0.0f;
    Enter(t.to, t.blendDuration);
    return;
  }
}

float Animator::ClampedTime(int state, float normalized) const {
  if (!bound_->states[static_cast<std::size_t>(state)].loop) return std::clamp(normalized, 0.0f, 1.0f);
  // Wraps into one pass: 2.25 becomes 0.25, and -0.25 becomes 0.75.
  return normalized - std::floor(normalized);
}

void Animator::EvaluateState(int state, float normalized, std::vector<Pose>& out) const {
  // Starting from rest keeps a state from inheriting values the previous state left on channels it
  // does not animate.
  for (std::size_t i = 0; i < targets_.size(); ++i)
    out[i] = {targets_[i].restPosition, targets_[i].restScale, targets_[i].restRotation};
  const float t = ClampedTime(state, normalized);
  const auto& tracks = bound_->states[static_cast<std::size_t>(state)].tracks;
  const auto& trackTargets = states_[static_cast<std::size_t>(state)].trackTargets;
  for (std::size_t k = 0; k < tracks.size(); ++k) {
    if (trackTargets[k] < 0) continue;
    Pose& pose = out[static_cast<std::size_t>(trackTargets[k])];
    if (!tracks[k].position.empty()) pose.position = Sample(tracks[k].position, t);
    if (!tracks[k].rotation.empty()) pose.rotation = Sample(tracks[k].rotation, t);
    if (!tracks[k].scale.empty()) pose.scale = Sample(tracks[k].scale, t);
  }
}

void Animator::ApplyPose() {
  // The two states need separate buffers, because the mix below overwrites pose_ in place.
  EvaluateState(current_, normalized_, pose_);
  if (blending_) {
    EvaluateState(from_, fromNormalized_, fromPose_);
    // Enter starts a blend only for a duration above 0, so this never divides by zero.
    const float w = std::clamp(blendElapsed_ / blendDuration_, 0.0f, 1.0f);
    for (std::size_t i = 0; i < pose_.size(); ++i) {
      pose_[i].position = glm::mix(fromPose_[i].position, pose_[i].position, w);
      pose_[i].scale = glm::mix(fromPose_[i].scale, pose_[i].scale, w);
      pose_[i].rotation = glm::slerp(fromPose_[i].rotation, pose_[i].rotation, w);
    }
  }
  for (std::size_t i = 0; i < targets_.size(); ++i) {
    const Target& target = targets_[i];
    Object* object = target.object.Get();
    // The object may be gone since binding; its slot stays so that the indices in trackTargets
    // remain right.
    if (!object || target.channels == 0) continue;
    Transform& tr = object->GetTransform();
    // Channels no state animates stay free for other code (a root moved by the player).
    tr.SetLocal(target.channels & kPosition ? pose_[i].position : tr.LocalPosition(),
                target.channels & kRotation ? pose_[i].rotation : tr.LocalRotation(),
                target.channels & kScale ? pose_[i].scale : tr.LocalScale());
  }
}

ORVANE_REGISTER_COMPONENT(Animator);

}  // namespace engine
