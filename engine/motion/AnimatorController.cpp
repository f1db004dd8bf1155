/*
 * Turns the names in an animator controller into indices, after checking that the content can be
 * used. Validate runs Check over parameters, states, the default state and transitions, and the
 * first problem found comes back as text that says where it is. Only when that is empty are the
 * transitions compiled, so the compile step looks names up without testing for failure.
 */
#include "engine/motion/AnimatorController.h"

#include <fmt/format.h>

#include <cmath>
#include <set>

namespace engine {
namespace {

// An empty list passes, since a channel may have no keys. Equal neighbouring times pass too: 0.2,
// 0.5, 0.5 is accepted, 0.5, 0.2 is not.
template <class Key>
std::string CheckKeys(const std::vector<Key>& keys, const std::string& where) {
  for (std::size_t i = 0; i < keys.size(); ++i) {
    // Written as a negated range so that NaN, which fails both comparisons, is rejected as well.
    if (!(keys[i].time >= 0.0f && keys[i].time <= 1.0f))
      return fmt::format("{}[{}]: time {} must be a normalised time from 0 to 1", where, i, keys[i].time);
    if (i > 0 && keys[i].time < keys[i - 1].time) return fmt::format("{}[{}]: keys must be in time order", where, i);
  }
  return {};
}

// A trigger accepts only If, so a transition can't wait for a trigger to be unset.
bool ModeFits(AnimatorParameterType type, ConditionMode mode) {
  switch (type) {
    case AnimatorParameterType::Float:
      return mode == ConditionMode::Greater || mode == ConditionMode::Less;
    case AnimatorParameterType::Bool:
      return mode == ConditionMode::If || mode == ConditionMode::IfNot;
    case AnimatorParameterType::Trigger:
      return mode == ConditionMode::If;
  }
  return false;
}

}  // namespace

int AnimatorController::StateIndex(const std::string& name) const {
  for (std::size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return static_cast<int>(i);
  // Not -1, because that is kAnyState and a misspelt name would then pass for "Any". Callers test
  // for a negative result.
  return -2;
}

int AnimatorController::ParameterIndex(const std::string& name) const {
  for (std::size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == name) return static_cast<int>(i);
  return -1;
}

std::string AnimatorController::Validate() const {
  // Cleared first, so a failed check leaves the controller marked as not compiled even if an
  // earlier Validate succeeded.
  compiled_ = false;
  if (std::string problem = Check(); !problem.empty()) return problem;
  // Index 0 exists here because Check refuses an empty state list.
  defaultIndex_ = defaultState.empty() ? 0 : StateIndex(defaultState);
  compiledTransitions_.clear();
  for (const AnimatorTransitionDef& t : transitions) {
    // Transitions keep their content order. A negative blend becomes 0: -0.2 compiles to 0, 0.15
    // stays as it is.
    CompiledTransition c{t.from == "Any" ? kAnyState : StateIndex(t.from),
                         StateIndex(t.to),
                         {},
                         t.hasExitTime,
                         t.exitTime,
                         std::max(0.0f, t.blendDuration)};
    for (const TransitionCondition& cond : t.conditions)
      c.conditions.push_back({ParameterIndex(cond.parameter), cond.mode, cond.threshold});
    compiledTransitions_.push_back(std::move(c));
  }
  compiled_ = true;
  return {};
}

std::string AnimatorController::Check() const {
  if (states.empty()) return "an animator controller needs at least one state";
  std::set<std::string> names;
  for (std::size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name.empty() || !names.insert(parameters[i].name).second)
      return fmt::format("parameters[{}]: name '{}' is empty or used twice", i, parameters[i].name);
  // The set is reused, so a state may share its name with a parameter; names must be unique only
  // within each list.
  names.clear();
  for (std::size_t i = 0; i < states.size(); ++i) {
    // "Any" is reserved because a transition's from field reads it as every state, which would
    // make a state of that name unreachable as a source.
    if (states[i].name.empty() || states[i].name == "Any" || !names.insert(states[i].name).second)
      return fmt::format("states[{}]: name '{}' is empty, reserved or used twice", i, states[i].name);
    if (std::string problem = CheckState(states[i], i); !problem.empty()) return problem;
  }
  if (!defaultState.empty() && StateIndex(defaultState) < 0)
    return fmt::format("defaultState: no state named '{}'", defaultState);
  for (std::size_t i = 0; i < transitions.size(); ++i)
    if (std::string problem = CheckTransition(transitions[i], i); !problem.empty()) return problem;
  return {};
}

std::string AnimatorController::CheckState(const AnimatorStateDef& s, std::size_t i) const {
  const std::string where = fmt::format("states[{}] '{}'", i, s.name);
  // The negation also catches a NaN duration. Speed may be 0, but duration may not.
  if (!(s.duration > 0.0f)) return fmt::format("{}: duration must be above 0 seconds", where);
  if (!std::isfinite(s.speed) || s.speed < 0.0f) return fmt::format("{}: speed must be 0 or more", where);
  for (std::size_t k = 0; k < s.tracks.size(); ++k) {
    const std::string track = fmt::format("{}.tracks[{}]", where, k);
    // All three channels are checked before the loop looks at the results, so a track with several
    // faults reports position first, then rotation, then scale.
    for (const auto& problem :
         {CheckKeys(s.tracks[k].position, track + ".position"), CheckKeys(s.tracks[k].rotation, track + ".rotation"),
          CheckKeys(s.tracks[k].scale, track + ".scale")})
      if (!problem.empty()) return problem;
  }
  // Unlike keys, events need not be in time order.
  for (std::size_t k = 0; k < s.events.size(); ++k) {
    if (!(s.events[k].time >= 0.0f && s.events[k].time <= 1.0f))
      return fmt::format("{}.events[{}]: time must be a normalised time from 0 to 1", where, k);
    if (s.events[k].operation.empty()) return fmt::format("{}.events[{}]: operation is empty", where, k);
  }
  return {};
}

std::string AnimatorController::CheckTransition(const AnimatorTransitionDef& t, std::size_t i) const {
  const std::string where = fmt::format("transitions[{}]", i);
  if (t.from != "Any" && StateIndex(t.from) < 0) return fmt::format("{}: from an unknown state '{}'", where, t.from);
  if (StateIndex(t.to) < 0) return fmt::format("{}: to an unknown state '{}'", where, t.to);
  if (t.conditions.empty() && !t.hasExitTime)
    return fmt::format("{}: needs a condition or an exit time, or it would fire every frame", where);
  for (std::size_t k = 0; k < t.conditions.size(); ++k) {
    const TransitionCondition& c = t.conditions[k];
    const int p = ParameterIndex(c.parameter);
    if (p < 0) return fmt::format("{}.conditions[{}]: unknown parameter '{}'", where, k, c.parameter);
    // The cast is safe because a negative index has already returned above.
    if (!ModeFits(parameters[static_cast<std::size_t>(p)].type, c.mode))
      return fmt::format("{}.conditions[{}]: mode does not suit the type of parameter '{}'", where, k, c.parameter);
  }
  return {};
}

ORVANE_REGISTER_ASSET(AnimatorController);

}  // namespace engine
