#pragma once
// Lets any object react to the tutorial through designer-bound action lists: one list when its
// step starts, one when it ends, and one each for the start of a lower or a higher step (so an
// object can stay hidden until its step and go away after it). A receiver created after the
// tutorial panel's first start misses that start.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/SceneEvent.h"

namespace Orvane {

class TutorialStepReceiver final : public engine::Behaviour {
  ORVANE_COMPONENT(TutorialStepReceiver)
 public:
  int step = 0;
  engine::SceneEvent startStepEvent;
  engine::SceneEvent endStepEvent;
  engine::SceneEvent startLowerStepEvent;
  engine::SceneEvent startHigherStepEvent;

  void Reflect(engine::Visitor& v) override {
    v("step", step);
    v("startStepEvent", startStepEvent);
    v("endStepEvent", endStepEvent);
    v("startLowerStepEvent", startLowerStepEvent);
    v("startHigherStepEvent", startHigherStepEvent);
  }

  void StartTutorialStep(int started);
  void EndTutorialStep(int ended);
  // Points the screen indicator at this object's position now (bound in action lists).
  void PositionScreenIndicator();

  void Awake() override;

 private:
};

}  // namespace Orvane
