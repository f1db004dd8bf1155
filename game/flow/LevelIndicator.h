#pragma once
// Shows the level number the player sees (the game manager's fake level) as "Level {0}".
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/flow/ScreenUI.h"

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
};

}  // namespace Orvane
