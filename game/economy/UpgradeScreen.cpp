/*
 * Links the upgrade buttons with the saved levels: a level is read from the store, clamped to its
 * table, then announced or handed to a button element. Start announces the stored levels through
 * the same event as a purchase, so listeners need only one handler. A click comes back from the
 * element through Bought.
 */
#include "game/economy/UpgradeScreen.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/store/StoreService.h"

namespace Orvane {

int UpgradeScreen::StoredLevel(const UpgradeTable& table) {
  const int stored = engine::Store().GetInt(SaveKey(table), 0);
  const int level = table.NearestLevel(stored);
  if (level != stored)
    engine::Log::Warning("[UpgradeScreen] Stored level {} of \"{}\" is outside its table (levels 0 to {}); using {}",
                         stored, table.type, table.LevelCount() - 1, level);
  return level;
}

std::optional<double> UpgradeScreen::NextPrice(const UpgradeTable& table) {
  // Asked a few times a second: the key is built in a kept buffer, with no allocation once warm.
  static std::string key;  // main thread only
  // Must build the same key as SaveKey, or the price would belong to another saved level.
  key.assign(UpgradeSaveTag).append(table.type);
  const int level = table.NearestLevel(engine::Store().GetInt(key, 0));
  // With levels 0 to 2, a stored 1 gives Price(2) and a stored 2 gives none; a table without
  // levels gives none too.
  if (level + 1 >= table.LevelCount()) return std::nullopt;
  return table.Price(level + 1);
}

bool UpgradeScreen::IsOpen() const {
  const engine::Object& self = GetObject();
  if (!self.ActiveInHierarchy()) return false;
  // The screen's own object can be active while its panel is hidden, so one active direct child is
  // what counts as open.
  for (std::size_t i = 0; i < self.ChildCount(); ++i)
    if (self.GetChild(i)->ActiveSelf()) return true;
  return false;
}

void UpgradeScreen::Awake() {
  live_ = engine::Ref<UpgradeScreen>(this);
  ListenForLife(OnMustShowUpgradeScreen, [this] { Show(); });
  ListenForLife(OnMustHideUpgradeScreen, [this] { Hide(); });
}

void UpgradeScreen::Start() {
  for (const engine::AssetRef<UpgradeTable>& table : upgrades)
    if (const UpgradeTable* t = table.Get()) OnUpgradeBought.Raise(*t, StoredLevel(*t));
}

void UpgradeScreen::Show() {
  ScreenUI::Show();
  // Collecting again would subscribe to the same elements twice, and one click would then be
  // announced and stored twice.
  if (views.empty()) CollectViews();
}

void UpgradeScreen::Hide() {
  ScreenUI::Hide();
  OnUpgradeScreenClosed.Raise();
}

// With a show delay the elements are still off here: nothing is collected and the next show
// tries again.
void UpgradeScreen::CollectViews() {
  std::vector<UpgradeUIElement*> found;
  GetObject().GetComponentsInChildren(found);
  for (UpgradeUIElement* element : found) {
    views.emplace_back(element);
    ListenForLife(element->OnUpgradeButtonClick,
                  [this](const UpgradeTable& table, int level) { Bought(table, level); });
    if (const UpgradeTable* table = element->UpgradeTable.Get()) element->Setup(StoredLevel(*table));
  }
}

void UpgradeScreen::Bought(const UpgradeTable& table, int level) {
  // Announced before it is stored: a listener that calls StoredLevel or NextPrice during the event
  // still reads the previous level.
  OnUpgradeBought.Raise(table, level);
  engine::Store().SetInt(SaveKey(table), level);
}

}  // namespace Orvane

ORVANE_REGISTER_COMPONENT(Orvane::UpgradeScreen);
