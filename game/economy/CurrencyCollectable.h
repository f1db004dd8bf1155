#pragma once
// A pickup in the world (a dropped coin, an ore piece) that credits its value to a currency when
// the player's collider (tag "Player") enters its trigger volume, or by itself autoCollectTime
// seconds after it was switched on. It then plays its feedback, ignores further touches, and
// switches itself off delayToDestroyCoin seconds later, which is how a pooled pickup goes back.
// Switching it on again makes it live again.
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/motion/Animator.h"
#include "engine/motion/TweenHandle.h"
#include "engine/render/ParticleSystem.h"

namespace Orvane::CoinUI {

class CurrencyCollectable : public engine::Behaviour {
  ORVANE_COMPONENT(CurrencyCollectable)
 public:
  static constexpr float kJumpHeight = 3.0f;  // world units, one hop in place when switched on
  static constexpr float kJumpTime = 1.0f;    // seconds

  // Raised at collection, before the currency is added.
  engine::Signal<CurrencyCollectable> OnCollectableInstanceCollected;
  // The same moment for every pickup, after the instance's own event (the pickup sound listens).
  static inline engine::Event<CurrencyCollectable&> OnAnyCollected;

  std::string currencyName = "Default";
  int value = 1;
  float delayToDestroyCoin = 2.0f;                // seconds of game time from collection to switching off
  engine::Ref<engine::ParticleSystem> collectFX;  // played at collection; may be unset
  engine::Ref<engine::Animator> animator;         // gets the trigger "Collect"; may be unset
  bool jumpOnEnable = false;
  bool showUIPunch = false;       // show the floating "+value" text at collection
  float autoCollectTime = -1.0f;  // seconds after switching on; below 0: only by touch
  bool collected = false;

  void Reflect(engine::Visitor& v) override {
    v("currencyName", currencyName);
    v("value", value);
    v("delayToDestroyCoin", delayToDestroyCoin);
    v("collectFX", collectFX);
    v("animator", animator);
    v("jumpOnEnable", jumpOnEnable);
    v("showUIPunch", showUIPunch);
    v("autoCollectTime", autoCollectTime);
  }

  std::string Validate() const override {
    return delayToDestroyCoin >= 0.0f ? std::string() : "delayToDestroyCoin must not be negative";
  }

  void SetCurrency(std::string name) { currencyName = std::move(name); }
  void SetValue(int amount) { value = amount; }
  // Credits the value once; later calls until the pickup is switched on again do nothing.
  void Collect();
  // `paid` runs once, right after this life of the pickup credits its value (in the same frame, so
  // the store commits both together); switching the pickup off drops it, collected or not.
  void OnceCollected(std::function<void()> paid) { onceCollected_ = std::move(paid); }
  // The inline picture of a currency for the floating text: "COIN" for the main one, else its name.
  static std::string_view SpriteOf(std::string_view currencyName);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override { timer_.Kill(); }
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  engine::TweenHandle timer_;  // the auto-collect wait, then the wait before switching off
  std::function<void()> onceCollected_;
};

}  // namespace Orvane::CoinUI
