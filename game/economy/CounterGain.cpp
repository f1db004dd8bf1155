/*
 * Keeps a running sum on one label and restarts a single tween at each gain. The tween's value is
 * the elapsed time from which Animate works out both size and fade, and its completion calls End.
 */
#include "game/economy/CounterGain.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/motion/Tweens.h"
#include "game/economy/CurrencyHUD.h"

namespace Orvane::CoinUI {

void CounterGain::Add(engine::Text& label, double amount) {
  // Another label ends the old showing first, so the old one is switched off and the sum starts
  // from 0.
  if (label_.Get() != &label) {
    End();
    label_ = engine::Ref<engine::Text>(&label);
    group_ = engine::Ref<engine::CanvasGroup>(label.GetComponent<engine::CanvasGroup>());
  }
  // Must come before the tween is killed, since Showing gives 0 without a live one: a gain of 1
  // while "+1" shows makes 2.
  value_ = Showing() + amount;
  label.SetText("+" + CurrencyHUD::AmountText(value_));
  life_.Kill();
  engine::Object& object = label.GetObject();
  object.SetActive(true);
  // Sets size and alpha at once, so the last showing's faded state is not seen.
  Animate(0.0f);
  life_ = engine::Tweens::Float(object, 0.0f, kShowTime, kShowTime, [this](float elapsed) { Animate(elapsed); })
              .Ease(engine::Ease::Linear)
              .OnComplete([this] { End(); });
}

void CounterGain::Animate(float elapsed) {
  engine::Text* label = label_.Get();
  if (!label) return;
  float scale = 1.0f;
  if (elapsed < kPopTime) {
    const float p = elapsed / kPopTime;
    // Grows in the first half and settles in the second: p of 0.25 gives 0.95, and 0.75 gives
    // 1.15.
    scale = p < 0.5f ? std::lerp(kPopFrom, kPopScale, 2.0f * p) : std::lerp(kPopScale, 1.0f, 2.0f * p - 1.0f);
  }
  label->GetTransform().SetLocalScale({scale, scale, 1.0f});
  // The clamp holds alpha at 1 until 0.7 seconds; at 0.85 it is 0.5.
  if (engine::CanvasGroup* group = group_.Get())
    group->alpha = std::clamp((kShowTime - elapsed) / kFadeTime, 0.0f, 1.0f);
}

void CounterGain::End() {
  life_.Kill();
  value_ = 0.0;
  engine::Text* label = label_.Get();
  if (!label) return;
  label->GetTransform().SetLocalScale(glm::vec3(1.0f));
  label->GetObject().SetActive(false);
}

}  // namespace Orvane::CoinUI
