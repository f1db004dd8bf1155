#pragma once
// The upgrade screen: shown while the player stands at the upgrade wagon, one button element per
// upgrade table. On its first show it collects the active elements below it and sets each up
// with its stored level; a purchase on an element is announced through OnUpgradeBought and then
// stored under "UpgradeLevel:" + the table's type. On its first frame it announces the stored
// level of every table of `upgrades`, which is how the miner and the passenger wagons get their
// starting values.
//
// A stored level outside its table (a shortened table, a hand-edited save) reads as the nearest
// level that exists, with a warning; the stored value stays as it is until the next purchase.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "game/economy/UpgradeTable.h"
#include "game/economy/UpgradeUIElement.h"
#include "game/spine/ScreenUI.h"

namespace Orvane {

class UpgradeScreen final : public ScreenUI {
  ORVANE_COMPONENT(UpgradeScreen)
 public:
  static inline engine::Event<const UpgradeTable&, int> OnUpgradeBought;
  static inline engine::Signal<UpgradeScreen> OnUpgradeScreenClosed;
  // Orders to the upgrade screen: the upgrade wagon gives them while the player stands at it, and
  // the screen's key gives them too, each through MustShow and MustHide.
  static inline engine::Signal<UpgradeScreen> OnMustShowUpgradeScreen;
  static inline engine::Signal<UpgradeScreen> OnMustHideUpgradeScreen;
  static void MustShow() { OnMustShowUpgradeScreen.Raise(); }
  static void MustHide() { OnMustHideUpgradeScreen.Raise(); }
  static constexpr const char* UpgradeSaveTag = "UpgradeLevel:";

  std::vector<engine::AssetRef<UpgradeTable>> upgrades;  // announced at the start of the run, in order
  std::vector<engine::Ref<UpgradeUIElement>> views;      // collected on the first show

  void Reflect(engine::Visitor& v) override {
    ScreenUI::Reflect(v);
    v("upgrades", upgrades);
  }

  void Show() override;
  void Hide() override;

  // The stored level of a table, as the nearest level the table has (a warning when it differs).
  static int StoredLevel(const UpgradeTable& table);
  // The price of the level after the stored one (read quietly); none once the table is maxed out.
  static std::optional<double> NextPrice(const UpgradeTable& table);
  // The screen of the running game, the last to wake; null without one.
  static UpgradeScreen* Live() { return live_.Get(); }
  // Whether the panel shows now.
  bool IsOpen() const;
  static std::string SaveKey(const UpgradeTable& table) { return UpgradeSaveTag + table.type; }

  void Awake() override;
  void Start() override;

 private:
  void CollectViews();
  void Bought(const UpgradeTable& table, int level);

  static inline engine::Ref<UpgradeScreen> live_;
};

}  // namespace Orvane
