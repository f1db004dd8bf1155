#include "game/economy/CurrencyHUD.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/motion/Tweens.h"
#include "game/economy/CurrencyManager.h"
#include "game/utils/GiantNumber.h"

namespace Orvane::CoinUI {
namespace {

// Every counter that has woken and not yet been destroyed, for FlyToCounter.
std::vector<engine::Ref<CurrencyHUD>>& Counters() {
  static std::vector<engine::Ref<CurrencyHUD>> counters;
  return counters;
}

bool IsDefault(std::string_view name) { return name.empty() || name == CurrencyManager::DefaultCurrencyName; }

// Up to 1 + kPunchScale at half the punch time and back to 1 at its end, whatever the count's length.
float PunchScale(float elapsed) {
  const float p = std::clamp(elapsed / CurrencyHUD::kPunchTime, 0.0f, 1.0f);
  return 1.0f + CurrencyHUD::kPunchScale * (p <= 0.5f ? 2.0f * p : 1.0f - 2.0f * (p - 0.5f));
}

}  // namespace

bool CurrencyHUD::Accepts(std::string_view name) const {
  return IsDefault(currencyName) ? IsDefault(name) : name == currencyName;
}

void CurrencyHUD::Awake() {
  if (!currencyText) currencyText = engine::Ref<engine::Text>(GetComponent<engine::Text>());
  if (IsDefault(currencyName)) {
    ListenForLife(CurrencyManager::OnCurrencyUpdate, [this](double old, double now) { Changed(old, now); });
  } else {
    ListenForLife(CurrencyManager::OnCustomCurrencyUpdate, [this](const std::string& name, double old, double now) {
      if (name == currencyName) Changed(old, now);
    });
  }
  Counters().emplace_back(this);
}

void CurrencyHUD::Start() {
  target_ = CurrencyManager::GetCurrencyValue(currencyName) - held_;
  Write(target_);
}

void CurrencyHUD::OnDisable() {
  // A count cut off by switching the counter off ends on its amount, at the counter's own size.
  if (!change_.IsActive()) return;
  change_.Kill();
  GetTransform().SetLocalScale(glm::vec3(1.0f));
  Write(target_);
}

void CurrencyHUD::OnDestroy() {
  change_.Kill();
  flights_.LandAll();
  gain_.End();
  held_ = 0.0;
  std::erase_if(Counters(), [this](const engine::Ref<CurrencyHUD>& c) { return !c || c.Get() == this; });
}

// With a gain in the air the count runs from what is shown to the amount without it: a change
// that is all still in the air shows nothing yet.
void CurrencyHUD::Changed(double oldValue, double newValue) {
  if (held_ > 0.0) {
    if (newValue - held_ == target_) return;
    oldValue = target_;
    newValue -= held_;
  }
  AnimateChange(oldValue, newValue, animationTime);
}

void CurrencyHUD::Hold(double amount) {
  if (amount > 0.0) held_ += amount;
}

void CurrencyHUD::Arrives(double amount, float delay, float time) {
  if (!(amount > 0.0)) return;
  Hold(amount);
  engine::Tweens::Float(GetObject(), 0.0f, 1.0f, std::max(delay, 0.0f), [](float) {}).OnComplete([this, amount, time] {
    Land(amount, time);
  });
}

void CurrencyHUD::Land(double amount, float time) {
  if (!(amount > 0.0)) return;
  held_ = std::max(0.0, held_ - amount);
  AnimateChange(target_, CurrencyManager::GetCurrencyValue(currencyName) - held_, time < 0.0f ? animationTime : time);
  if (engine::Text* label = gainText.Get()) gain_.Add(*label, amount);
  Bump();
}

void CurrencyHUD::AnimateChange(double from, double to, float time) {
  change_.Kill();
  target_ = to;
  GetTransform().SetLocalScale(glm::vec3(1.0f));
  if (!GetObject().ActiveInHierarchy() || !(time > 0.0f)) {
    Write(to);
    return;
  }
  Write(from);
  change_ = engine::Tweens::Float(GetObject(), 0.0f, time, time,
                                  [this, from, to, time](float elapsed) { Step(from, to, time, elapsed); })
                .Ease(engine::Ease::Linear)
                .OnComplete([this] {
                  GetTransform().SetLocalScale(glm::vec3(1.0f));
                  Write(target_);
                });
}

void CurrencyHUD::Step(double from, double to, float time, float elapsed) {
  Write(from + (to - from) * (static_cast<double>(elapsed) / time));
  GetTransform().SetLocalScale(glm::vec3(PunchScale(elapsed)));
}

void CurrencyHUD::Write(double amount) {
  if (currencyText) currencyText->SetText(AmountText(amount));
}

std::string CurrencyHUD::AmountText(double amount) {
  // nearbyint in the default rounding mode takes halves to the even neighbour; adding 0 turns the
  // -0 of a small negative amount into 0.
  return KobResources::KobUtils::GiantNumber::Convert(std::nearbyint(amount) + 0.0);
}

CurrencyHUD* CurrencyHUD::Find(std::string_view currencyName) {
  for (const engine::Ref<CurrencyHUD>& counter : Counters()) {
    CurrencyHUD* hud = counter.Get();
    if (hud && hud->IsActiveAndEnabled() && hud->Accepts(currencyName)) return hud;
  }
  return nullptr;
}

glm::vec2 CurrencyHUD::TargetScreenPoint() const {
  const engine::RectTransform* rect = icon ? icon.Get() : GetComponent<engine::RectTransform>();
  if (!rect) return glm::vec2(0.0f);
  const engine::Rect2D& r = rect->Rect();
  return rect->RectToScreen((r.min + r.max) * 0.5f);
}

void CurrencyHUD::Bump() {
  // The counter's own scale belongs to the count's pop; only a separate icon bumps.
  engine::Object* target = icon ? &icon->GetObject() : nullptr;
  if (!target || target == &GetObject()) return;
  engine::Tweens::Scale(*target, glm::vec3(kBumpScale), 0.06f).Replace().OnComplete([target] {
    engine::Tweens::Scale(*target, glm::vec3(1.0f), 0.12f).Replace();
  });
}

bool CurrencyHUD::FlyToCounter(engine::Object& piece, std::string_view currencyName, float time) {
  if (CurrencyHUD* hud = Find(currencyName)) return hud->Fly(piece, time);
  piece.SetActive(false);
  return false;
}

}  // namespace Orvane::CoinUI

ORVANE_REGISTER_COMPONENT(Orvane::CoinUI::CurrencyHUD);
