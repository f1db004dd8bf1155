/*
 * Tells which currency a tutorial step still lacks and how much. Read gathers the balances and the
 * two prices into a Wallet, and Missing judges a step from that wallet alone, without touching the
 * game's state.
 */
#include "game/flow/TutorialWait.h"

#include <cmath>

#include "game/economy/CurrencyManager.h"
#include "game/economy/PowerUpgradeTable.h"
#include "game/economy/UpgradeScreen.h"
#include "game/flow/RailFrontier.h"
#include "game/train/Wagon_GoldOreBuyer.h"

namespace Orvane {
namespace {

std::optional<TutorialWait::Need> Short(TutorialWait::Currency currency, double held, double needed) {
  if (held >= needed) return std::nullopt;
  // Rounds up so a shortfall never reads as 0: holding 1.5 of 4 gives 3. A negative balance counts
  // as zero, which caps the amount at the full price.
  return TutorialWait::Need{currency, static_cast<int>(std::ceil(needed - std::max(held, 0.0)))};
}

std::optional<double> HammerPrice() {
  const UpgradeScreen* screen = UpgradeScreen::Live();
  if (!screen) return std::nullopt;
  for (const engine::AssetRef<UpgradeTable>& ref : screen->upgrades)
    if (const auto* table = dynamic_cast<const PowerUpgradeTable*>(ref.Get())) return UpgradeScreen::NextPrice(*table);
  return std::nullopt;
}

}  // namespace

std::optional<TutorialWait::Need> TutorialWait::Missing(int step, const Wallet& wallet) {
  switch (step) {
    case TutorialStep::BuildRails:
      // With no frontier to pay for, the step does not wait.
      if (!wallet.frontierRemaining) return std::nullopt;
      return Short(Currency::Iron, wallet.iron, *wallet.frontierRemaining);
    case TutorialStep::SellGold:
      // One whole unit is enough to sell, so 0.4 gold still waits.
      return Short(Currency::Gold, wallet.gold, 1.0);
    case TutorialStep::UpgradeHammer:
      if (!wallet.hammerPrice) return std::nullopt;
      return Short(Currency::Coins, wallet.coins, *wallet.hammerPrice);
    default:
      return std::nullopt;
  }
}

std::optional<TutorialWait::Wallet> TutorialWait::Read() {
  // No wallet at all, since an empty one would make steps look short.
  if (!CurrencyManager::Instance()) return std::nullopt;
  Wallet wallet;
  wallet.iron = CurrencyManager::GetCurrencyValue("Iron");
  wallet.gold = CurrencyManager::GetCurrencyValue(Wagon_GoldOreBuyer::kGold);
  wallet.coins = CurrencyManager::Currency();
  if (RailSegment* frontier = RailFrontier::Segment()) wallet.frontierRemaining = RailFrontier::Remaining(*frontier);
  wallet.hammerPrice = HammerPrice();
  return wallet;
}

}  // namespace Orvane
