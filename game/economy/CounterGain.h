#pragma once
// The "+N" beside a currency counter as gains land on it (pieces flying in, coins streaming in):
// it pops up with the amount, adds every gain that lands while it shows ("+1", "+2", ...; "+40"
// for a sale), popping again, and fades out kShowTime seconds after the last one. A value tween on
// the label's object runs it, so a gain starts nothing new once the label has been seen.
#include <string>

#include "engine/core/Ref.h"
#include "engine/motion/TweenHandle.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace Orvane::CoinUI {

class CounterGain {
 public:
  static constexpr float kShowTime = 1.0f;  // seconds of game time from the last gain to the end
  static constexpr float kFadeTime = 0.3f;  // its last seconds fade out (with a CanvasGroup on the label)
  static constexpr float kPopTime = 0.25f;  // seconds: grow from kPopFrom to kPopScale, settle at 1
  static constexpr float kPopFrom = 0.6f;
  static constexpr float kPopScale = 1.3f;

  // Shows `amount` more on `label`, switching its object on.
  void Add(engine::Text& label, double amount);
  // The amount the label shows; 0 once it has ended.
  double Showing() const { return life_.IsActive() ? value_ : 0.0; }
  // Ends the showing now: the label's object is switched off at its own size.
  void End();

 private:
  void Animate(float elapsed);

  engine::Ref<engine::Text> label_;
  engine::Ref<engine::CanvasGroup> group_;
  double value_ = 0.0;
  engine::TweenHandle life_;
};

}  // namespace Orvane::CoinUI
