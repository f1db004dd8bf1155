/*
 * Runs one stream of coin particles at a time from a single emitter that is built when the
 * component awakes. The static calls hand a screen point to StartStream, which settles a pending
 * callback, places and aims the emitter, then emits the first coin. From the next frame on, Update
 * adds up the time, emits the coins that have come due, runs the callback once a lifetime has
 * passed and switches the emitter off when no particle is left. Without a live instance or a
 * usable effect the callback runs at once.
 */
#include "game/economy/CurrencyUIFlyingCoins.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/economy/CoinUIPoint.h"

namespace Orvane::CoinUI {
namespace {
// Frame times add up in floats; a wait this close to its end counts as over.
constexpr float kTimeSlack = 1e-4f;
}  // namespace

void CurrencyUIFlyingCoins::Reflect(engine::Visitor& v) {
  SingletonBase::Reflect(v);
  v("lifeTimeCurve", lifeTimeCurve);
  v("flyingCoinsFXTemplate", flyingCoinsFXTemplate);
  v("emitterStartPosition", emitterStartPosition);
}

std::string CurrencyUIFlyingCoins::Validate() const {
  if (std::string e = lifeTimeCurve.Validate(); !e.empty()) return "lifeTimeCurve: " + e;
  return {};
}

bool CurrencyUIFlyingCoins::OnAwake() {
  if (!SingletonBase::OnAwake()) return false;
  canvas = engine::Ref<engine::Canvas>(GetObject().GetComponentInParent<engine::Canvas>());
  // A missing or unsuitable template still returns true: the component stays live with coinVFX
  // unset, and StartStream then only runs callbacks.
  if (!flyingCoinsFXTemplate) {
    engine::Log::Error("[CurrencyUIFlyingCoins] {} has no flyingCoinsFXTemplate: streams show nothing",
                       GetObject().Name());
    return true;
  }
  engine::Object* copy = engine::World::Current().Instantiate(*flyingCoinsFXTemplate.Get(), &GetObject());
  auto* system = copy ? copy->GetComponentInChildren<engine::ParticleSystem>(true) : nullptr;
  auto* rect = system ? system->GetObject().GetComponent<engine::RectTransform>() : nullptr;
  if (!rect || !rect->GetObject().Parent()->GetComponent<engine::RectTransform>()) {
    engine::Log::Error("[CurrencyUIFlyingCoins] {} needs a ParticleSystem on a RectTransform inside the canvas",
                       flyingCoinsFXTemplate.path);
    return true;
  }
  coinVFX = engine::Ref<engine::ParticleSystem>(system);
  coinEffectTransform = engine::Ref<engine::RectTransform>(rect);
  // Anchored at the parent's centre, so anchoredPosition is an offset from that centre, the same
  // measure Aim uses for its target.
  rect->anchorMin = rect->anchorMax = glm::vec2(0.5f);
  rect->anchoredPosition = emitterStartPosition;
  system->Stop();
  copy->SetActive(false);
  return true;
}

// Switched off, the stream stops where it is, as a routine would.
void CurrencyUIFlyingCoins::OnDisable() {
  // A callback still waiting is dropped here without being run.
  streaming_ = false;
  callback_.Reset();
  if (coinVFX) coinVFX->Clear();
}

CurrencyUIFlyingCoins* CurrencyUIFlyingCoins::Live() {
  CurrencyUIFlyingCoins* live = Instance();
  static bool warned = false;
  if (!live && !warned) {
    warned = true;
    engine::Log::Warning("[CurrencyUIFlyingCoins] No coin stream is loaded; streams only run their callbacks");
  }
  return live;
}

void CurrencyUIFlyingCoins::PlayAnimationUI(int value, glm::vec2 screenPosition, Callback callback) {
  if (CurrencyUIFlyingCoins* live = Live())
    live->StartStream(value, screenPosition, std::move(callback));
  else if (callback)
    callback();
}

void CurrencyUIFlyingCoins::PlayAnimationWorld(int value, std::optional<glm::vec3> worldPosition, Callback callback) {
  if (CurrencyUIFlyingCoins* live = Live())
    live->StartStream(value, worldPosition ? CoinUIPoint::ScreenOf(*worldPosition) : std::nullopt, std::move(callback));
  else if (callback)
    callback();
}

void CurrencyUIFlyingCoins::StartStream(int value, std::optional<glm::vec2> screen, Callback callback) {
  if (!coinVFX || !coinEffectTransform) {
    if (callback) callback();
    return;
  }
  if (streaming_ && callback_) {
    Callback cut = std::move(callback_);
    callback_.Reset();
    cut();
  }
  engine::Object& emitter = coinEffectTransform->GetObject();
  const auto* parent = emitter.Parent()->GetComponent<engine::RectTransform>();
  // Switches on the whole chain up to this element: OnAwake switched off the copy's root, while
  // Finish switches off the emitter itself, which may lie deeper.
  for (engine::Object* o = &emitter; o && o != &GetObject(); o = o->Parent()) o->SetActive(true);
  coinVFX->Stop();
  coinVFX->Clear();
  // The position must be set before Aim, which reads it for the angle and the distance.
  if (screen) coinEffectTransform->anchoredPosition = CoinUIPoint::InParent(*parent, *screen);
  Aim();
  const float rate = coinVFX->rateOverTime;
  value_ = std::max(0, value);
  emitted_ = 0;
  elapsed_ = 0.0f;
  // 30 coins at a rate of 20 take 1.5 seconds. A rate of 0 gives 0, and EmitDue then lets all
  // coins go at once.
  emissionTime_ = rate > 0.0f ? static_cast<float>(value_) / rate : 0.0f;
  startFrame_ = GetObject().GetWorld()->Clock().frameCount;
  callback_ = std::move(callback);
  streaming_ = true;
  EmitDue();
}

// The emitter's up axis towards this element's pivot; the particles' lifetime from the distance.
void CurrencyUIFlyingCoins::Aim() {
  engine::RectTransform& emitter = *coinEffectTransform;
  const auto* parent = emitter.GetObject().Parent()->GetComponent<engine::RectTransform>();
  const auto* own = GetObject().GetComponent<engine::RectTransform>();
  glm::vec2 to(0.0f);
  // When the emitter sits directly under this element the pivot is read without a detour over the
  // screen. With no layout to measure, the target stays the parent's centre.
  if (own && own == parent)
    to = CoinUIPoint::PivotFromCentre(*own);
  else if (own && own->HasLayout())
    to = CoinUIPoint::InParent(*parent, CoinUIPoint::PivotOnScreen(*own));
  const glm::vec2 toward = to - emitter.anchoredPosition;
  const float distance = glm::length(toward);
  // UI angles turn counter-clockwise on screen with y down: up (0, -1) becomes (-sin, -cos).
  const float angle = distance > 0.0f ? glm::degrees(std::atan2(-toward.x, -toward.y)) : 0.0f;
  // A target straight to the right, toward = (100, 0), gives atan2(-100, 0), so -90 degrees.
  emitter.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, angle});
  // The floor keeps the lifetime above kTimeSlack even if the curve gives 0, so a stream that has
  // just begun never counts as run out.
  lifetime_ = std::max(lifeTimeCurve.Evaluate(distance), 1e-3f);
  coinVFX->startLifetime = lifetime_;
}

// Coin i leaves at i / rate seconds, so exactly value_ coins leave within the emission time.
void CurrencyUIFlyingCoins::EmitDue() {
  int due = value_;
  // With 5 coins at rate 10, 0.25 seconds in, floor(2.5) + 1 = 3 are due: those of 0, 0.1 and 0.2
  // seconds.
  if (emissionTime_ > 0.0f)
    due = std::min(value_, static_cast<int>(std::floor(elapsed_ * coinVFX->rateOverTime + kTimeSlack)) + 1);
  if (due > emitted_) coinVFX->Emit(due - emitted_);
  emitted_ = std::max(emitted_, due);
}

void CurrencyUIFlyingCoins::Update() {
  if (!streaming_ || !coinVFX) return;
  // The starting frame's deltaTime is not counted, since StartStream has already emitted for time
  // 0.
  if (GetObject().GetWorld()->Clock().frameCount == startFrame_) return;
  elapsed_ += GetObject().GetWorld()->Clock().deltaTime;
  EmitDue();
  if (callback_ && elapsed_ + kTimeSlack >= lifetime_) {
    // Moved out and reset before the call, so a callback that starts a new stream can store its
    // own without it being wiped here.
    Callback arrived = std::move(callback_);
    callback_.Reset();
    arrived();
  }
  // The lifetime test matters for a value of 0: there are no particles then, and the callback must
  // still get its turn before the stream ends.
  if (emitted_ >= value_ && elapsed_ + kTimeSlack >= lifetime_ && coinVFX->ParticleCount() == 0) Finish();
}

void CurrencyUIFlyingCoins::Finish() {
  streaming_ = false;
  coinEffectTransform->GetObject().SetActive(false);
}

}  // namespace Orvane::CoinUI

ORVANE_REGISTER_COMPONENT(Orvane::CoinUI::CurrencyUIFlyingCoins);
