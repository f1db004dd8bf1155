/*
 * Shows one table's level and next price, and carries out the purchase when its button is clicked.
 * Setup picks the buyable or the maxed display and sets currentPrice, which the checks on coins
 * and clicks then rely on. A coin update only switches the button, while a click tests the coins
 * again before it buys.
 */
#include "game/economy/UpgradeUIElement.h"

#include "engine/core/ComponentRegistry.h"
#include "game/economy/CurrencyManager.h"
#include "game/utils/GiantNumber.h"

namespace Orvane {
namespace {

using KobResources::KobUtils::GiantNumber;

std::string ReplaceAll(std::string text, std::string_view what, std::string_view with) {
  // The search resumes after the inserted text, so a replacement that itself contains `what` isn't
  // replaced again.
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
  return text;
}

void Write(const engine::Ref<engine::Text>& label, std::string text) {
  // Setting the same text leaves the label's layout as it is.
  if (engine::Text* t = label.Get()) t->SetText(std::move(text));
}

}  // namespace

void UpgradeUIElement::Reflect(engine::Visitor& v) {
  v("UpgradeTable", UpgradeTable);
  v("TitleText", TitleText);
  v("DescriptionText", DescriptionText);
  v("ButtonText", ButtonText);
  v("BuyButton", BuyButton);
  v("SpriteTag", SpriteTag);
}

void UpgradeUIElement::Awake() {
  // Without a table nothing is subscribed, so neither coin updates nor clicks reach the element.
  if (!UpgradeTable) return;
  ListenForLife(CurrencyManager::OnCurrencyUpdate, [this](double, double coins) { CoinsChanged(coins); });
  if (engine::Button* button = BuyButton.Get()) ListenForLife(button->onClick, [this] { ButtonClick(); });
}

void UpgradeUIElement::OnEnable() {
  // currentPrice is 0 before the first Setup and -1 at the last level; the > 0 test keeps the
  // button off in both cases.
  SetButtonEnabled(currentPrice > 0.0 && currentPrice <= CurrencyManager::Currency());
}

void UpgradeUIElement::Setup(int level) {
  const Orvane::UpgradeTable* table = UpgradeTable.Get();
  if (!table || table->LevelCount() == 0) return;
  currentLevel = level;
  if (level + 1 < table->LevelCount())
    ShowBuyable(*table, level);
  else
    ShowMaxed(*table, level);
}

void UpgradeUIElement::ShowBuyable(const Orvane::UpgradeTable& table, int level) {
  currentPrice = table.Price(level + 1);
  Write(TitleText, table.titleText);
  std::string description = ReplaceAll(table.descriptionText, "#1", GiantNumber::Convert(table.Value(level)));
  Write(DescriptionText, ReplaceAll(std::move(description), "#2", GiantNumber::Convert(table.Value(level + 1))));
  Write(ButtonText, SpriteTag + GiantNumber::Convert(currentPrice));
  SetButtonEnabled(currentPrice <= CurrencyManager::Currency());
}

void UpgradeUIElement::ShowMaxed(const Orvane::UpgradeTable& table, int level) {
  // A negative price fails the >= 0 tests in ButtonClick and CoinsChanged, so a later coin update
  // can't switch the button back on.
  currentPrice = -1.0;
  Write(ButtonText, kMaxText);
  SetButtonEnabled(false);
  Write(DescriptionText, ReplaceAll(table.maxedOutDescriptionText, "#1", GiantNumber::Convert(table.Value(level))));
}

void UpgradeUIElement::ButtonClick() {
  if (!(currentPrice >= 0.0 && currentPrice <= CurrencyManager::Currency())) return;
  const Orvane::UpgradeTable* table = UpgradeTable.Get();
  if (!table) return;
  // Copied so that the amount taken is the one checked above, even if a handler of the event
  // changes currentPrice.
  const double price = currentPrice;
  ++currentLevel;
  OnUpgradeButtonClick.Raise(*table, currentLevel);
  CurrencyManager::Currency(CurrencyManager::Currency() - price);
  // Comes after the coins are taken, so the next price is compared with what is left: 50 coins
  // less a price of 30 leaves 20, and a next price of 40 shows disabled.
  Setup(currentLevel);
}

void UpgradeUIElement::CoinsChanged(double coins) {
  SetButtonEnabled(currentPrice >= 0.0 && coins > 0.0 && currentPrice <= coins);
}

void UpgradeUIElement::SetButtonEnabled(bool enabled) {
  if (engine::Button* button = BuyButton.Get()) button->interactable = enabled;
}

}  // namespace Orvane

ORVANE_REGISTER_COMPONENT(Orvane::UpgradeUIElement);
