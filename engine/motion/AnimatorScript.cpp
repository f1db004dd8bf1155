/*
 * Plays a list of timed cues into the Animator on the same object. Update advances a clock,
 * applies the cues that have come due and rewinds when looping; it relies on the time order that
 * Validate checks, since it only ever looks at the next cue.
 */
#include "engine/motion/AnimatorScript.h"

#include <fmt/format.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/motion/Animator.h"

namespace engine {

std::string AnimatorScript::Validate() const {
  const std::string owner = GetObject().Name();
  if (!GetObject().GetComponent<Animator>())
    return fmt::format("animator script on '{}' needs an Animator beside it", owner);
  for (std::size_t i = 1; i < cues.size(); ++i)
    if (cues[i].time < cues[i - 1].time)
      return fmt::format("animator script on '{}': cues[{}] comes before the cue above it; list cues in time order",
                         owner, i);
  // With length 3 and a last cue at 4, the clock would wrap before reaching that cue.
  if (loop && !cues.empty() && length < cues.back().time)
    return fmt::format("animator script on '{}': a looping length must cover the last cue", owner);
  return {};
}

void AnimatorScript::Apply(const AnimatorCue& cue, Animator& animator) const {
  switch (cue.kind) {
    case AnimatorParameterType::Float:
      animator.SetFloat(cue.parameter, cue.value);
      break;
    case AnimatorParameterType::Bool:
      animator.SetBool(cue.parameter, cue.value != 0.0f);
      break;
    case AnimatorParameterType::Trigger:
      animator.SetTrigger(cue.parameter);
      break;
  }
}

void AnimatorScript::Update() {
  auto* animator = GetComponent<Animator>();
  if (!animator) return;
  clock_ += Time::deltaTime();
  while (next_ < cues.size() && cues[next_].time <= clock_) Apply(cues[next_++], *animator);
  // Tested after the cues, so one at exactly the length still fires. Subtracting keeps the
  // overshoot: at length 8, a clock of 8.2 becomes 0.2, and cues up to there fire on the next
  // Update.
  if (loop && length > 0.0f && clock_ >= length) {
    clock_ -= length;
    next_ = 0;
  }
}

ORVANE_REGISTER_COMPONENT(AnimatorScript);

}  // namespace engine
