#pragma once
// Drives a progress bar from the game manager: the chapter in play and the level in it when the
// level starts, and the step to the next icon when the level is won.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/flow/ProgressBarController.h"

namespace Orvane {

class ChapterProgress : public engine::Behaviour {
  ORVANE_COMPONENT(ChapterProgress)
 public:
  engine::Ref<Kobblet::ProgressBar::ProgressBarController> bar;

  void Reflect(engine::Visitor& v) override { v("bar", bar); }
  void Awake() override;
  void Start() override;

 private:
};

}  // namespace Orvane
