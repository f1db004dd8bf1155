/*
 * Turns time spent inside the area into payment. The player signals set a flag, Update passes the
 * frame time to Pay, and Pay lowers `currentValue` smoothly while `lastValue` follows in whole
 * units; the drop in `lastValue` is what leaves the currency. Both prices start at 0, so nothing
 * is paid until SetValues gives positive ones.
 */
#include "game/economy/BuyableInteractable.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "game/economy/CurrencyManager.h"
#include "game/spine/Interactable.h"
#include "game/utils/GiantNumber.h"

namespace Orvane {
namespace {

// nearbyint in the default rounding mode takes halves to the even neighbour.
double Round(double value) { return std::nearbyint(value); }

}  // namespace

void BuyableInteractable::Reflect(engine::Visitor& v) {
  v("currency", currency);
  v("interactionTime", interactionTime);
  v("textPrefix", textPrefix);
  v("text", text);
  v("textSufix", textSufix);
  v("visualsObject", visualsObject);
}

std::string BuyableInteractable::Validate() const {
  // Written as a negated comparison so that NaN is refused along with zero and negative times; Pay
  // divides by this value.
  if (!(interactionTime > 0.0f)) return "interactionTime must be more than 0 seconds";
  return {};
}

void BuyableInteractable::Awake() {
  interactable = GetComponent<Interactable>();
  if (!interactable) {
    engine::Log::Error("[BuyableInteractable] '{}' has no Interactable on its object: nobody can pay here",
                       GetObject().Name());
    return;
  }
  ListenForLife(interactable->OnPlayerEnter, [this] { isPlayerInside = true; });
  ListenForLife(interactable->OnPlayerStay, [this] { isPlayerInside = true; });
  ListenForLife(interactable->OnPlayerExit, [this] { isPlayerInside = false; });
}

void BuyableInteractable::SetValues(double current, double max) {
  currentValue = current;
  // A price of 2.5 rounds to 2, so 2 units are taken in all. No event is raised from here, even
  // for a price of 0.
  lastValue = Round(current);
  maxValue = max;
  RefreshLabel();
}

void BuyableInteractable::IsActive(bool value) {
  SetEnabled(value);
  if (engine::Object* visuals = visualsObject.Get()) visuals->SetActive(value);
}

void BuyableInteractable::Update() { Pay(engine::Time::deltaTime()); }

void BuyableInteractable::Pay(double seconds) {
  if (!isPlayerInside || !(currentValue > 0.0) || !(maxValue > 0.0) || !(interactionTime > 0.0f)) return;
  // The rate comes from the full price, not the remaining one: 100 over 2 seconds takes 1 in a
  // frame of 0.02 seconds, and a half-paid area needs only half the time.
  const double step = maxValue / interactionTime * seconds;
  if (!(step > 0.0)) return;
  const double owned = CurrencyManager::GetCurrencyValue(currency);
  if (owned < step) return;
  const double next = std::max(currentValue - step, 0.0);
  const double rounded = Round(next);
  // Whole units leave as the rounded price steps down; a step that would take more than the
  // player holds waits, like a share the player cannot afford.
  if (lastValue - rounded > owned) return;
  // Stored only after both checks, so a refused frame leaves the price as it was for the next one.
  currentValue = next;
  // With 3 left and a step of 0.4, the first frame reaches 2.6, still 3 when rounded, and takes
  // nothing; the second reaches 2.2 and takes one unit.
  if (rounded < lastValue) {
    const double old = lastValue;
    lastValue = rounded;
    CurrencyManager::AddCurrency(-(old - rounded), currency);
    OnCurrentValueChanged.Raise(old, rounded);
    RefreshLabel();
  }
  lastValue = rounded;
  // Half a unit left already rounds to 0 and completes the purchase. Zeroing `currentValue` before
  // the event makes the first check in Pay stop later frames, so it is not raised again.
  if (rounded <= 0.0) {
    currentValue = 0.0;
    OnBought.Raise();
  }
}

void BuyableInteractable::RefreshLabel() {
  engine::Text* label = text.Get();
  if (!label) return;
  label->SetText(textPrefix + KobResources::KobUtils::GiantNumber::Convert(Round(currentValue)) + textSufix);
}

ORVANE_REGISTER_COMPONENT(BuyableInteractable);

}  // namespace Orvane
