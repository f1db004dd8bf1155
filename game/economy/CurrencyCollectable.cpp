/*
 * Runs one life of a pickup, from switching on to switching off. OnEnable clears the collected
 * flag and may start an auto-collect wait; the end of that wait, or a touch by an object with the
 * player's tag, leads to Collect, which credits CurrencyManager, plays the feedback and starts the
 * wait that switches the object off. Both waits use the one timer handle, and OnDisable kills
 * whichever is running.
 */
#include "game/economy/CurrencyCollectable.h"

#include <utility>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/motion/Tweens.h"
#include "engine/physics/Collider.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/CurrencyUITextPunch.h"

namespace Orvane::CoinUI {
namespace {
constexpr const char* kPlayerTag = "Player";
}  // namespace

// The result is a view: for a currency such as "Iron" it points into the caller's text and is
// valid only as long as that text.
std::string_view CurrencyCollectable::SpriteOf(std::string_view currencyName) {
  if (currencyName.empty() || currencyName == CurrencyManager::DefaultCurrencyName) {
    return CurrencyUITextPunch::kCoinSprite;
  }
  return currencyName;
}

void CurrencyCollectable::OnEnable() {
  collected = false;
  engine::Object& self = GetObject();
  if (jumpOnEnable) engine::Tweens::Jump(self, GetTransform().Position(), kJumpHeight, 1, kJumpTime);
  // Timers are value tweens on the pickup itself, so waiting costs no routine and no allocation.
  if (autoCollectTime >= 0.0f) {
    timer_ = engine::Tweens::Float(self, 0.0f, 1.0f, autoCollectTime, [](float) {}).OnComplete([this] { Collect(); });
  }
}

void CurrencyCollectable::OnDisable() {
  // A pending wait belongs to this life of the pickup; a pooled copy switched on again starts clean.
  timer_.Kill();
  onceCollected_ = {};
}

void CurrencyCollectable::OnTriggerEnter(engine::Collider& other) {
  if (other.GetObject().CompareTag(kPlayerTag)) Collect();
}

void CurrencyCollectable::Collect() {
  if (collected) return;
  OnCollectableInstanceCollected.Raise();
  OnAnyCollected.Raise(*this);
  CurrencyManager::AddCurrency(value, currencyName);
  collected = true;
  // Emptied before the call, so the function can set a successor without destroying itself while
  // it runs.
  if (auto paid = std::exchange(onceCollected_, {})) paid();
  if (collectFX) collectFX->Play();
  if (animator) animator->SetTrigger("Collect");
  if (showUIPunch) CurrencyUITextPunch::PlayAnimationWorld(value, SpriteOf(currencyName), GetTransform().Position());
  // A touch can come while the auto-collect wait is still running, and the handle is needed for
  // the next wait.
  timer_.Kill();
  timer_ = engine::Tweens::Float(GetObject(), 0.0f, 1.0f, delayToDestroyCoin, [](float) {}).OnComplete([this] {
    GetObject().SetActive(false);
  });
}

}  // namespace Orvane::CoinUI

ORVANE_REGISTER_COMPONENT(Orvane::CoinUI::CurrencyCollectable);
