#include "game/autoplay/AutoplayTally.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/UpgradeScreen.h"
#include "game/flow/Zone.h"

namespace Orvane {

void AutoplayTally::Connect(engine::Behaviour& host) {
  host.Listen(Zone::OnZoneEnter, [this](ZoneView& zone) { Enter(zone.ID, engine::Time::time()); });
  host.Listen(CurrencyManager::OnCustomCurrencyUpdate, [this](const std::string& name, double from, double to) {
    if (name == "Iron" && to > from) AddIron(to - from);
  });
  host.Listen(CurrencyManager::OnCurrencyUpdate, [this](double from, double to) {
    if (to > from) AddCoins(to - from);
  });
  // The screen also announces the stored levels when it starts; a purchase is a level above the
  // stored one (the store is written after the announcement).
  host.Listen(UpgradeScreen::OnUpgradeBought, [this](const UpgradeTable& table, int level) {
    if (level > UpgradeScreen::StoredLevel(table)) AddUpgrade(engine::Time::time());
  });
}

// Entering the zone already tallied (the trigger seen again after a jump off) changes nothing.
void AutoplayTally::Enter(const std::string& zoneId, double now) {
  if (zoneId == zone_) return;
  Finish(now);
  zone_ = zoneId;
  since_ = now;
  counts_ = {};
}

void AutoplayTally::Finish(double now) {
  if (zone_.empty()) return;
  counts_.seconds = now - since_;
  engine::Log::Info("{}", Line(zone_, counts_));
  zone_.clear();
}

void AutoplayTally::AddUpgrade(double now) {
  ++counts_.upgrades;
  if (firstUpgradeLogged_) return;
  firstUpgradeLogged_ = true;
  engine::Log::Info("[AutoplayBot] First upgrade at {:.2f} s", now);
}

std::string AutoplayTally::Line(const std::string& zoneId, const ZoneTallyCounts& counts) {
  return fmt::format("[AutoplayBot] Zone {}: {:.2f} s, iron mined {:.0f}, coins earned {:.0f}, upgrades {}", zoneId,
                     counts.seconds, counts.iron, counts.coins, counts.upgrades);
}

}  // namespace Orvane
