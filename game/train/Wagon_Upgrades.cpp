/*
 * Entering asks for the screen only when the wagon is active and has not asked already, and
 * showing_ carries that to the exit, so a hide is sent only after a show. The purchase listener
 * and the unlock are both set up in OnCreated.
 */
#include "game/train/Wagon_Upgrades.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Operations.h"
#include "game/economy/UpgradeScreen.h"
#include "game/utils/GenericCoroutines.h"

namespace Orvane {

void Wagon_Upgrades::Reflect(engine::Visitor& v) {
  Wagon_Interactable::Reflect(v);
  v("upgradeEvent", upgradeEvent);
  v("mustBecomeActive", mustBecomeActive);
}

void Wagon_Upgrades::OnCreated() {
  Wagon_Interactable::OnCreated();
  unlock_.Join(*this, [this] { return mustBecomeActive; });
  KobResources::KobUtils::GenericCoroutines::DoAfterTime(
      kJoinDelay,
      [this] {
        // The bought table and level are ignored, so a purchase of whatever kind runs
        // upgradeEvent.
        ListenForLife(UpgradeScreen::OnUpgradeBought, [this](const UpgradeTable&, int) { upgradeEvent.Invoke(); });
      },
      this);
}

void Wagon_Upgrades::PlayerEnter() {
  if (!isActive || showing_) return;
  showing_ = true;
  UpgradeScreen::MustShow();
}

// Only a screen this wagon asked for is hidden again.
void Wagon_Upgrades::PlayerExit() {
  if (!showing_) return;
  showing_ = false;
  UpgradeScreen::MustHide();
}

ORVANE_REGISTER_COMPONENT(Wagon_Upgrades);

namespace {
const bool kRegistered =
    (engine::Operations::Register<Wagon_Upgrades>("MustBecomeActive", &Wagon_Upgrades::MustBecomeActive), true);
}  // namespace

}  // namespace Orvane
