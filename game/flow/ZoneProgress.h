#pragma once
// The player's way along the zone chain, shown as the level: "Level N" while in the N-th zone of
// the chain, and the bar's icons for the chain's zones, those behind completed and the one the
// player is in current. It shows the zone the game starts in at once and moves on with every zone
// the player enters, the bar's step animated; riding between two zones keeps what it shows.
//
// Nothing of its own is saved: a restart begins in the saved zone ("LastZone"), so it shows the
// level reached. A chain longer than the bar is shown a bar's length at a time, the last page
// ending at the last zone so that no page holds a single icon.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/flow/LevelIndicator.h"
#include "game/flow/ProgressBarController.h"
#include "game/flow/ZoneLoader.h"

namespace Orvane {

class ZoneView;

class ZoneProgress final : public engine::Behaviour {
  ORVANE_COMPONENT(ZoneProgress)
 public:
  engine::Ref<ZoneLoader> loader;  // the chain, in the order of its `zones`
  engine::Ref<LevelIndicator> indicator;
  engine::Ref<Kobblet::ProgressBar::ProgressBarController> bar;

  void Reflect(engine::Visitor& v) override {
    v("loader", loader);
    v("indicator", indicator);
    v("bar", bar);
  }

  void Awake() override;
  void Start() override;
  // The level shown: the place in the chain, from 1, of the zone the player is in; 0 before any.
  int Level() const { return level_; }

 private:
  void Entered(const ZoneView& zone);
  void Show(int level);
  int PageSize() const;
  // Index in the chain of the first zone on the bar's page that shows `level`.
  int PageStart(int level, int size) const;

  int level_ = 0;
};

}  // namespace Orvane
