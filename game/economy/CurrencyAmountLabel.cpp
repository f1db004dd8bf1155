/*
 * Subscribes in Awake to one of the manager's two events, chosen once by the currency name, and
 * rewrites the text on each matching announcement. Until the first one arrives, the text stays as
 * it was.
 */
#include "game/economy/CurrencyAmountLabel.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "game/economy/CurrencyManager.h"
#include "game/utils/GiantNumber.h"

namespace Orvane {

bool CurrencyAmountLabel::IsDefault() const {
  return currency.empty() || currency == CurrencyManager::DefaultCurrencyName;
}

void CurrencyAmountLabel::Awake() {
  if (!label) label = engine::Ref<engine::Text>(GetComponent<engine::Text>());
  if (IsDefault()) {
    defaultChanged_ = CurrencyManager::OnCurrencyUpdate.Add([this](double, double now) { Show(now); });
  } else {
    // This event carries every non-default currency, hence the name check.
    customChanged_ = CurrencyManager::OnCustomCurrencyUpdate.Add([this](const std::string& name, double, double now) {
      if (name == currency) Show(now);
    });
  }
}

void CurrencyAmountLabel::Show(double amount) {
  if (!label) return;
  // Rounded before abbreviating: 2.5 shows as 2.
  const std::string number = KobResources::KobUtils::GiantNumber::Convert(std::nearbyint(amount));  // ties to even
  label->SetText(sprite.empty() ? number : "<sprite name=\"" + sprite + "\"> " + number);
}

ORVANE_REGISTER_COMPONENT(CurrencyAmountLabel);

}  // namespace Orvane
