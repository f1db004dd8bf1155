#pragma once
// Shows the level number the player sees as "Level {0}": the game manager's fake level at its
// start, unless whoever drives it (the zone chain's progress) has given it a level already.
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/spine/ScreenUI.h"

namespace Orvane {

class LevelIndicator : public ScreenUI {
  ORVANE_COMPONENT(LevelIndicator)
 public:
  engine::Ref<engine::Text> textLevel;

  void Reflect(engine::Visitor& v) override {
    ScreenUI::Reflect(v);
    v("textLevel", textLevel);
  }
  void Start() override;
  // Shows this level from now on; the start no longer shows the fake level.
  void SetLevel(int level);

 private:
  bool levelGiven_ = false;
};

}  // namespace Orvane
