#pragma once
// The upgrade wagon: asks for the upgrade screen while the player stands in its area and for it
// to hide when the player leaves. Runs upgradeEvent whenever an upgrade is bought (joining the
// announcements a second after it is created, so the start-of-run announcement passes it by). A
// wagon not yet unlocked (still hidden) shows nothing.
#include "engine/core/Event.h"
#include "engine/core/SceneEvent.h"
#include "game/economy/UpgradeScreen.h"
#include "game/train/WagonUnlock.h"
#include "game/train/Wagon_Interactable.h"

namespace Orvane {

class UpgradeTable;

class Wagon_Upgrades : public Wagon_Interactable {
  ORVANE_COMPONENT(Wagon_Upgrades)
 public:
  // The upgrade screen's orders, which this wagon gives through UpgradeScreen::MustShow and MustHide.
  static constexpr auto& OnMustShowUpgradeScreen = UpgradeScreen::OnMustShowUpgradeScreen;
  static constexpr auto& OnMustHideUpgradeScreen = UpgradeScreen::OnMustHideUpgradeScreen;
  static constexpr float kJoinDelay = 1.0f;  // seconds from creation to joining the purchases

  engine::SceneEvent upgradeEvent;
  bool mustBecomeActive = false;

  void Reflect(engine::Visitor& v) override;
  std::string Validate() const override { return upgradeEvent.Validate(); }

  void MustBecomeActive() { mustBecomeActive = true; }
  void PlayerEnter() override;
  void PlayerExit() override;
  VisibilityDetector* visibilityDetector() const { return unlock_.detector.Get(); }

 protected:
  void OnCreated() override;

 private:
  WagonUnlock unlock_;
  bool showing_ = false;
};

}  // namespace Orvane
