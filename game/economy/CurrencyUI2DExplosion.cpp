/*
 * Shows a gain as a stream of pooled pictures that leave a start point, scatter, pause and fly to
 * a target. StartBurst claims a slot in bursts_ and places the first picture; StepBursts holds it
 * for its wait, hands it to flights_ and places the next, while Update moves the flights and marks
 * the burst when its last picture lands. A marked burst frees its slot, raises OnFinishedAnimation
 * and runs the caller's callback. Flights refer to slots by index, so slots are reused but not
 * removed.
 */
#include "game/economy/CurrencyUI2DExplosion.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/economy/CoinUIPoint.h"

namespace Orvane::CoinUI {

engine::Signal<CurrencyUI2DExplosion> CurrencyUI2DExplosion::OnFinishedAnimation;

void CurrencyUI2DExplosion::Reflect(engine::Visitor& v) {
  SingletonBase::Reflect(v);
  v("spritesMovementTarget", spritesMovementTarget);
  v("spritesHolder", spritesHolder);
  v("spritesTemplate", spritesTemplate);
  v("spriteSpawnPerSecond", spriteSpawnPerSecond);
  v("valuePerSprite", valuePerSprite);
  v("maxNumberOfsprites", maxNumberOfsprites);
  v("spreadCurve", spreadCurve);
  v("spreadRange", spreadRange);
  v("spreadDuration", spreadDuration);
  v("delayAfterSpread", delayAfterSpread);
  v("spreadSpeed", spreadSpeed);
  v("movementCurve", movementCurve);
  v("movementDuration", movementDuration);
  v("movementSpeed", movementSpeed);
  v("poolLimit", poolLimit);
}

std::string CurrencyUI2DExplosion::Validate() const {
  if (valuePerSprite < 1) return "valuePerSprite must be 1 or more (it divides the amount)";
  if (maxNumberOfsprites < 1) return "maxNumberOfsprites must be 1 or more";
  if (poolLimit < 0) return "poolLimit must not be negative";
  // Written as a negated comparison so that a NaN is refused too.
  if (!(movementDuration > 0.0f)) return "movementDuration must be above 0 seconds (it divides the curve times)";
  if (spriteSpawnPerSecond < 0.0f || spreadDuration < 0.0f || delayAfterSpread < 0.0f || spreadRange < 0.0f)
    return "spriteSpawnPerSecond, spreadDuration, delayAfterSpread and spreadRange must not be negative";
  if (std::string e = spreadCurve.Validate(); !e.empty()) return "spreadCurve: " + e;
  if (std::string e = movementCurve.Validate(); !e.empty()) return "movementCurve: " + e;
  return {};
}

bool CurrencyUI2DExplosion::OnAwake() {
  if (!SingletonBase::OnAwake()) return false;
  canvas = engine::Ref<engine::Canvas>(GetObject().GetComponentInParent<engine::Canvas>());
  if (canvas) canvasSizeWorld = canvas->Size();
  if (!spritesTemplate)
    engine::Log::Error("[CurrencyUI2DExplosion] {} has no spritesTemplate: bursts show nothing", GetObject().Name());
  return true;
}

// A switched-off effect stops its bursts where they are; their pictures go back to the pool.
void CurrencyUI2DExplosion::OnDisable() {
  for (Flight& f : flights_)
    if (f.picture) f.picture->GetObject().SetActive(false);
  for (Burst& b : bursts_) {
    if (b.waiting) b.waiting->GetObject().SetActive(false);
    // Resetting the slot also drops the callback without running it, so a caller does not hear
    // from a burst that is cut off here. The slot itself stays in the list for reuse.
    b = Burst{};
  }
  flights_.clear();
}

CurrencyUI2DExplosion* CurrencyUI2DExplosion::Live() {
  CurrencyUI2DExplosion* live = Instance();
  static bool warned = false;
  if (!live && !warned) {
    warned = true;
    engine::Log::Warning("[CurrencyUI2DExplosion] No coin burst is loaded; bursts only run their callbacks");
  }
  return live;
}

// With no live effect the callback runs before this call returns, so callers must be ready for it
// at once as well as some frames later.
void CurrencyUI2DExplosion::PlayAnimationUI(int value, glm::vec2 screenPosition, Callback callback) {
  if (CurrencyUI2DExplosion* live = Live())
    live->StartBurst(value, screenPosition, std::move(callback));
  else if (callback)
    callback();
}

void CurrencyUI2DExplosion::PlayAnimationWorld(int value, const glm::vec3& worldPosition, Callback callback) {
  if (CurrencyUI2DExplosion* live = Live())
    live->StartBurst(value, CoinUIPoint::ScreenOf(worldPosition), std::move(callback));
  else if (callback)
    callback();
}

// Whole division, then at least one picture and at most the limit: with valuePerSprite 10 and a
// limit of 20, a value of 35 gives 3 pictures, 4 gives 1 and 1000 gives 20. The inner max calls
// keep the divisor above zero and the clamp's bounds in order.
int CurrencyUI2DExplosion::PicturesFor(int value) const {
  return std::clamp(value / std::max(1, valuePerSprite), 1, std::max(1, maxNumberOfsprites));
}

std::size_t CurrencyUI2DExplosion::RunningBursts() const {
  return static_cast<std::size_t>(
      std::count_if(bursts_.begin(), bursts_.end(), [](const Burst& b) { return b.running; }));
}

std::size_t CurrencyUI2DExplosion::PicturesOut() const {
  return static_cast<std::size_t>(
      std::count_if(pooledSprites.begin(), pooledSprites.end(),
                    [](const engine::Ref<engine::Object>& p) { return p && p->ActiveSelf(); }));
}

// Without a spritesHolder this object must have a RectTransform of its own; StartBurst turns a
// burst away before it gets here if that is missing.
engine::RectTransform& CurrencyUI2DExplosion::Holder() {
  if (spritesHolder) return *spritesHolder;
  return *GetObject().GetComponent<engine::RectTransform>();
}

// The point is given in the holder's space, the same space as the pictures' positions. It is read
// when a picture is placed, so a target that moves later changes the path of later pictures but
// not of those already placed.
glm::vec2 CurrencyUI2DExplosion::TargetPoint() {
  const engine::RectTransform* target =
      spritesMovementTarget ? spritesMovementTarget.Get() : GetObject().GetComponent<engine::RectTransform>();
  if (!target || !target->HasLayout()) return glm::vec2(0.0f);
  return CoinUIPoint::InParent(Holder(), CoinUIPoint::PivotOnScreen(*target));
}

void CurrencyUI2DExplosion::StartBurst(int value, std::optional<glm::vec2> screen, Callback callback) {
  if (!spritesTemplate || !GetObject().GetComponent<engine::RectTransform>()) {
    if (callback) callback();
    return;
  }
  if (canvas) canvasSizeWorld = canvas->Size();
  auto free = std::find_if(bursts_.begin(), bursts_.end(), [](const Burst& b) { return !b.running; });
  if (free == bursts_.end()) free = bursts_.insert(bursts_.end(), Burst{});
  Burst& burst = *free;
  burst.running = true;
  // Pictures are anchored to the middle of the holder, so a start of zero, used when there is no
  // screen point, is the holder's centre.
  burst.start = screen ? CoinUIPoint::InParent(Holder(), *screen) : glm::vec2(0.0f);
  burst.count = PicturesFor(value);
  burst.placed = 0;
  burst.landed = false;
  burst.callback = std::move(callback);
  PlaceNext(burst);
}

// An inactive picture counts as free, so switching one off is what returns it. Dead references are
// dropped first because the search dereferences each entry. The pool grows as needed here;
// poolLimit is applied in ReturnPicture. A new copy is switched off until PlaceNext has positioned
// it.
engine::RectTransform* CurrencyUI2DExplosion::TakePicture() {
  std::erase_if(pooledSprites, [](const engine::Ref<engine::Object>& p) { return !p; });
  for (const engine::Ref<engine::Object>& p : pooledSprites)
    if (!p->ActiveSelf()) return p->GetComponent<engine::RectTransform>();
  engine::Object* copy = engine::World::Current().Instantiate(*spritesTemplate.Get(), &Holder().GetObject());
  if (!copy) return nullptr;
  copy->SetActive(false);
  auto* rect = copy->GetComponent<engine::RectTransform>();
  if (!rect) {
    engine::Log::Error("[CurrencyUI2DExplosion] spritesTemplate {} has no RectTransform", spritesTemplate.path);
    engine::World::Current().Destroy(copy);
    return nullptr;
  }
  pooledSprites.emplace_back(copy);
  return rect;
}

void CurrencyUI2DExplosion::PlaceNext(Burst& burst) {
  engine::RectTransform* picture = TakePicture();
  if (!picture) {  // nothing to show: the burst ends as though its pictures had landed
    burst.count = burst.placed;
    burst.landed = true;
    return;
  }
  picture->anchorMin = picture->anchorMax = glm::vec2(0.5f);
  picture->anchoredPosition = burst.start;
  picture->GetTransform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  picture->GetObject().SetActive(true);
  picture->GetObject().SetAsFirstSibling();
  burst.waiting = engine::Ref<engine::RectTransform>(picture);
  burst.target = TargetPoint();
  // spriteSpawnPerSecond is used as a wait in seconds, not as a rate: at 0.1 a picture rests 0.1 s
  // at the start before it flies and the next one is placed.
  burst.wait = spriteSpawnPerSecond;
  burst.placedFrame = GetObject().GetWorld()->Clock().frameCount;
  ++burst.placed;
}

void CurrencyUI2DExplosion::StartFlight(Burst& burst, int slot, float dt) {
  Flight flight;
  flight.picture = burst.waiting;
  flight.origin = burst.start;
  // spreadRange is a fraction of the canvas width and serves both axes: 0.1 on a canvas 1920 wide
  // scatters up to 192 either way, horizontally and vertically.
  const float range = spreadRange * canvasSizeWorld.x;
  engine::RandomGenerator& rng = GetObject().GetWorld()->Rng();
  flight.spread = flight.origin + glm::vec2(rng.Range(-range, range), rng.Range(-range, range));
  flight.target = burst.target;
  // Only the last picture placed carries the slot's index; the others get -1, so their landings do
  // not end the burst.
  flight.burst = burst.placed == burst.count ? slot : -1;
  burst.waiting = {};
  // Update has already stepped the flights this frame, so the new one takes its first step here.
  if (StepFlight(flight, dt)) {
    ReturnPicture(flight.picture.Get());
    if (flight.burst >= 0) burst.landed = true;
    return;
  }
  flights_.push_back(flight);
}

// Returns true once the flight is over or its picture is gone. The spread and the flight both
// divide their time by movementDuration: with spreadSpeed 2 and movementDuration 1, the spread
// curve is read at 0.5 after 0.25 s. The speeds change how fast a curve is read, not how long a
// phase lasts.
bool CurrencyUI2DExplosion::StepFlight(Flight& f, float dt) {
  engine::RectTransform* rect = f.picture.Get();
  if (!rect) return true;
  const float duration = std::max(movementDuration, 1e-4f);
  switch (f.phase) {
    case Phase::Spread:
      if (f.elapsed <= spreadDuration) {
        f.elapsed += dt;
        const float k = std::clamp(spreadCurve.Evaluate(f.elapsed * spreadSpeed / duration), 0.0f, 1.0f);
        rect->anchoredPosition = f.origin + (f.spread - f.origin) * k;
        return false;
      }
      f.phase = Phase::Pause;
      f.wait = delayAfterSpread;
      return false;
    case Phase::Pause:
      f.wait -= dt;
      if (f.wait > 0.0f) return false;
      f.phase = Phase::Fly;
      // Starts from where the picture really is, because the spread can end before its curve has
      // reached 1. The elapsed time is shared with the spread and has to restart from 0.
      f.from = rect->anchoredPosition;
      f.elapsed = 0.0f;
      [[fallthrough]];
    case Phase::Fly:
      if (f.elapsed <= duration) {
        f.elapsed += dt;
        const float k = std::clamp(movementCurve.Evaluate(f.elapsed * movementSpeed / duration), 0.0f, 1.0f);
        rect->anchoredPosition = f.from + (f.target - f.from) * k;
        return false;
      }
      // Reached on the step after the time ran out, so the final position stays up for a frame
      // before the picture is returned.
      return true;
  }
  return true;
}

void CurrencyUI2DExplosion::ReturnPicture(engine::RectTransform* picture) {
  if (!picture) return;
  engine::Object& object = picture->GetObject();
  // The returning picture is still in the list and counts towards its size: with poolLimit 30 it
  // is kept when the list holds 30 and destroyed when it holds 31.
  if (pooledSprites.size() <= static_cast<std::size_t>(std::max(0, poolLimit))) {
    object.SetActive(false);
    return;
  }
  std::erase_if(pooledSprites, [&](const engine::Ref<engine::Object>& p) { return p.Get() == &object; });
  engine::World::Current().Destroy(&object);
}

// Flights are stepped before bursts, so a landing marked here ends its burst in the same frame. A
// finished flight is overwritten by the last one and the index stays put, so the flight moved into
// its place is still stepped this frame.
void CurrencyUI2DExplosion::Update() {
  const float dt = GetObject().GetWorld()->Clock().deltaTime;
  for (std::size_t i = 0; i < flights_.size();) {
    if (!StepFlight(flights_[i], dt)) {
      ++i;
      continue;
    }
    ReturnPicture(flights_[i].picture.Get());
    if (flights_[i].burst >= 0) bursts_[static_cast<std::size_t>(flights_[i].burst)].landed = true;
    flights_[i] = flights_.back();
    flights_.pop_back();
  }
  StepBursts(dt);
}

// Indices, not references: a callback may start a burst, which can grow the list.
void CurrencyUI2DExplosion::StepBursts(float dt) {
  const long frame = GetObject().GetWorld()->Clock().frameCount;
  for (std::size_t i = 0; i < bursts_.size(); ++i) {
    if (!bursts_[i].running) continue;
    if (bursts_[i].waiting) {
      Burst& b = bursts_[i];
      // A picture placed this frame is left alone until the next, so it appears at the start point
      // even when the wait is 0. One burst therefore launches at most one picture a frame.
      if (b.placedFrame == frame) continue;
      b.wait -= dt;
      if (b.wait > 0.0f) continue;
      StartFlight(b, static_cast<int>(i), dt);
      if (b.placed < b.count) PlaceNext(b);
      continue;
    }
    if (!bursts_[i].landed) continue;
    // The callback is taken out and the slot cleared before anything is called, so a listener or
    // the callback can start a new burst that reuses this very slot without being wiped
    // afterwards.
    Callback callback = std::move(bursts_[i].callback);
    bursts_[i] = Burst{};
    OnFinishedAnimation.Raise();
    if (callback) callback();
  }
}

}  // namespace Orvane::CoinUI

ORVANE_REGISTER_COMPONENT(Orvane::CoinUI::CurrencyUI2DExplosion);
