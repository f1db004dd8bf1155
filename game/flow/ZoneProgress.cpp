/*
 * Turns a zone's ID into its number in the chain and shows that number on the label and the bar.
 * Both the start zone and later enter events pass through Entered, which drops unknown zones and
 * repeats of the level shown. Show then either animates one step or sets the bar up afresh.
 */
#include "game/flow/ZoneProgress.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "game/flow/Zone.h"

namespace Orvane {

void ZoneProgress::Awake() {
  ListenForLife(Zone::OnZoneEnter, [this](ZoneView& zone) { Entered(zone); });
}

void ZoneProgress::Start() {
  const engine::Object* start = loader ? loader->StartZone() : nullptr;
  if (const Zone* zone = start ? start->GetComponent<Zone>() : nullptr) Entered(*zone);
}

void ZoneProgress::Entered(const ZoneView& zone) {
  const int number = loader ? loader->ChainNumber(zone.ID) : 0;
  if (number > 0 && number != level_) Show(number);
}

void ZoneProgress::Show(int level) {
  const int previous = level_;
  level_ = level;
  if (LevelIndicator* label = indicator.Get()) label->SetLevel(level);
  Kobblet::ProgressBar::ProgressBarController* icons = bar.Get();
  const int size = PageSize();
  if (!icons || size < 1) return;
  const int start = PageStart(level, size);
  // One zone on along the same page: the bar steps there; anything else is shown as it is.
  if (previous > 0 && level == previous + 1 && start == PageStart(previous, size)) {
    icons->AnimateNextLevel(previous, previous - 1 - start);
    return;
  }
  icons->Setup(size, level - 1 - start, level);
}

int ZoneProgress::PageSize() const {
  const Kobblet::ProgressBar::ProgressBarController* icons = bar.Get();
  if (!icons || !loader) return 0;
  return static_cast<int>(std::min(icons->progressionIcons.size(), loader->zones.size()));
}

// Needs a size of at least 1, which Show checks first. With 7 zones and 5 icons, level 6 gives
// min(5, 2) = 2, so the bar holds zones 3 to 7.
int ZoneProgress::PageStart(int level, int size) const {
  const int chain = static_cast<int>(loader->zones.size());
  return std::min((level - 1) / size * size, std::max(0, chain - size));
}

}  // namespace Orvane

ORVANE_REGISTER_COMPONENT(Orvane::ZoneProgress);
