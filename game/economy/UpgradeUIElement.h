#pragma once
// One button element of the upgrade screen: the title, a description of the current and the next
// value, and a buy button reading the price behind an inline coin picture ("MAX" at the last
// level). The button is enabled exactly while the coins cover the price, so an unaffordable level
// shows greyed out. A click the coins cover raises OnUpgradeButtonClick with the new level (the
// screen announces and stores it), then takes the coins and shows the next level.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/economy/UpgradeTable.h"

namespace Orvane {

class UpgradeUIElement final : public engine::Behaviour {
  ORVANE_COMPONENT(UpgradeUIElement)
 public:
  engine::Signal<UpgradeUIElement, const Orvane::UpgradeTable&, int> OnUpgradeButtonClick;

  engine::AssetRef<Orvane::UpgradeTable> UpgradeTable;  // what this element sells; none: it shows and sells nothing
  engine::Ref<engine::Text> TitleText;
  engine::Ref<engine::Text> DescriptionText;
  engine::Ref<engine::Text> ButtonText;
  engine::Ref<engine::Button> BuyButton;
  std::string SpriteTag = "<sprite name=\"COIN\"> ";  // before the price: a coin picture and a blank

  int currentLevel = 0;
  double currentPrice = 0.0;  // of the next level; -1 at the last level

  void Reflect(engine::Visitor& v) override;

  // Shows the element for `level` (an existing level of its table).
  void Setup(int level);
  // The buy button's click.
  void ButtonClick();

  void Awake() override;
  void OnEnable() override;

  static constexpr const char* kMaxText = "MAX";

 private:
  void ShowBuyable(const Orvane::UpgradeTable& table, int level);
  void ShowMaxed(const Orvane::UpgradeTable& table, int level);
  void SetButtonEnabled(bool enabled);
  void CoinsChanged(double coins);
};

}  // namespace Orvane
