/*
 * Chains tweens by letting each one's completion start the next. PlayStep turns one step into a
 * tween, keeps its handle in current_ so that disabling the player can kill it, and passes index +
 * 1 to the completion callback. Running past the end counts a pass and either stops or wraps to
 * step 0.
 */
#include "engine/motion/TweenPlayer.h"

#include <fmt/format.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/motion/Tweens.h"

namespace engine {

std::string TweenPlayer::Validate() const {
  // The tests are negated so that NaN, which fails any ordered comparison, is rejected along with
  // negative values.
  for (std::size_t i = 0; i < steps.size(); ++i)
    if (!(steps[i].duration >= 0.0f) || !(steps[i].delay >= 0.0f))
      return fmt::format("tween player on '{}': steps[{}]: duration and delay must be 0 or more", GetObject().Name(),
                         i);
  return {};
}

TweenHandle TweenPlayer::StartTween(const TweenStep& s) {
  Object& o = GetObject();
  switch (s.kind) {
    case TweenStepKind::Move:
      return Tweens::Move(o, s.to, s.duration);
    case TweenStepKind::LocalMove:
      return Tweens::LocalMove(o, s.to, s.duration);
    case TweenStepKind::Jump:
      return Tweens::Jump(o, s.to, s.height, s.jumps, s.duration);
    case TweenStepKind::Rotate:
      return Tweens::Rotate(o, s.rotation, s.duration);
    case TweenStepKind::LocalRotate:
      return Tweens::LocalRotate(o, s.rotation, s.duration);
    case TweenStepKind::Scale:
      return Tweens::Scale(o, s.to, s.duration);
    case TweenStepKind::Shake:
      return Tweens::ShakePosition(o, s.duration, s.strength, s.vibrato, s.randomness, false, s.fadeOut);
  }
  return {};
}

void TweenPlayer::PlayStep(std::size_t index) {
  if (index >= steps.size()) {
    ++passes_;
    // An empty list must stop even when looping, since index 0 would then be out of range.
    if (!loop || steps.empty()) return;
    index = 0;
  }
  const TweenStep& step = steps[index];
  TweenHandle h = StartTween(step);
  // Jump and Shake choose their own progress shape unless the content names one.
  if (step.kind != TweenStepKind::Jump && step.kind != TweenStepKind::Shake) h.Ease(step.ease);
  if (step.curve) h.Ease(step.curve->curve);
  // The callback may outlive this player, so it holds a Ref and checks it before use.
  Ref<TweenPlayer> self(this);
  current_ = h.Delay(step.delay).Unscaled(unscaledTime).OnComplete([self, index] {
    if (TweenPlayer* p = self.Get(); p && p->IsActiveAndEnabled()) p->PlayStep(index + 1);
  });
}

ORVANE_REGISTER_COMPONENT(TweenPlayer);

}  // namespace engine
