#pragma once
// An on-screen counter for one currency. It follows every announced change of that currency with a
// short count from the old amount to the new one, rounded halves to even and abbreviated (12.3K),
// while the counter pops to 1.3 times its size and back within the first 0.3 s. A change during a
// count cuts it off and counts again from the announced old amount, so rapid changes never queue.
//
// It is also where collected pieces fly: FlyToCounter carries a world object towards the point
// under the counter's icon on screen and switches it off there (which returns a pooled piece).
// A gain on its way to the counter (a flying piece, a sale's stream of coins) is held back from
// the amount shown until it lands: then the counter counts it in, pops, its icon bumps and "+N"
// shows beside it (gainText), so every pickup is seen arriving rather than the number changing
// while the piece is still in the air. The currency itself is credited at once (and saved).
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/motion/TweenHandle.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/economy/CounterFlights.h"
#include "game/economy/CounterGain.h"

namespace Orvane::CoinUI {

class CurrencyHUD : public engine::Behaviour {
  ORVANE_COMPONENT(CurrencyHUD)
 public:
  static constexpr float kPunchTime = 0.3f;   // seconds: grow, then shrink back
  static constexpr float kPunchScale = 0.3f;  // extra size at the top of the pop
  static constexpr float kBumpScale = 1.25f;  // the icon's size at the top of a landing's pop

  std::string currencyName = "Default";
  engine::Ref<engine::Text> currencyText;   // where the amount is written; the Text on this object if unset
  float animationTime = 1.0f;               // seconds of game time; 0 writes the new amount at once
  engine::Ref<engine::RectTransform> icon;  // where pieces fly and what bumps when one lands; this counter if unset
  engine::Ref<engine::Text> gainText;       // the "+N" of gains landing, switched off between; none if unset

  void Reflect(engine::Visitor& v) override {
    v("currencyName", currencyName);
    v("currencyText", currencyText);
    v("animationTime", animationTime);
    v("icon", icon);
    v("gainText", gainText);
  }

  std::string Validate() const override {
    return animationTime >= 0.0f ? std::string() : "animationTime must not be negative (0 writes at once)";
  }

  // Counts from `from` to `to` over `time` seconds when the counter is active, else writes `to`.
  void AnimateChange(double from, double to, float time);
  void SetAnimationTime(float time) { animationTime = time; }
  // Writes an amount at once, rounded and abbreviated.
  void Write(double amount);
  // How every amount reads on screen: rounded halves to even ("-0" reads "0"), then abbreviated.
  static std::string AmountText(double amount);

  // The first live, active counter of a currency ("" means "Default"), or null.
  static CurrencyHUD* Find(std::string_view currencyName);
  // Flies a world object to the counter of a currency over `time` seconds of game time, on a
  // straight line that bends towards the counter as the camera moves, shrinking on the way; on
  // arrival the object gets its scale back and is switched off and the counter's icon bumps. The
  // caller makes the object safe to move (no live physics body). With no such counter or no main
  // camera the object is switched off at once. Costs no heap allocation once the flights of the
  // busiest moment have been seen. False when it was switched off at once.
  static bool FlyToCounter(engine::Object& piece, std::string_view currencyName, float time);
  bool Fly(engine::Object& piece, float time) { return flights_.Start(*this, piece, time); }
  std::size_t FlyingCount() const { return flights_.Count(); }
  // Screen pixels of the icon's centre (the counter's when no icon is set).
  glm::vec2 TargetScreenPoint() const;
  // A short pop of the icon, when a piece lands.
  void Bump();
  // `amount` of a gain credited right after this call is on its way: the counter keeps showing
  // the amount without it until Land.
  void Hold(double amount);
  // That much of what was held has arrived: counted in over `time` seconds (animationTime when
  // below 0) with the pop, the icon's bump and "+amount" beside the counter.
  void Land(double amount, float time = -1.0f);
  // Hold, then Land `delay` seconds of game time later (a gain whose flight this counter does not
  // follow, such as a stream of coins): the counter's own timer, which goes with the counter.
  void Arrives(double amount, float delay, float time = -1.0f);
  double Held() const { return held_; }
  double GainShowing() const { return gain_.Showing(); }

  void Awake() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  bool Accepts(std::string_view name) const;
  void Changed(double oldValue, double newValue);
  void Step(double from, double to, float time, float elapsed);

  engine::TweenHandle change_;
  double target_ = 0.0;  // the amount shown, or that the running count ends on
  double held_ = 0.0;    // gains credited and not yet landed, left out of what is shown
  CounterFlights flights_;
  CounterGain gain_;
};

}  // namespace Orvane::CoinUI
