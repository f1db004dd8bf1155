#pragma once
// Runs scene-configured actions when the train starts and stops moving (smoke, lights, sounds).
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/SceneEvent.h"

namespace Orvane {

class TrainMoveEvents final : public engine::Behaviour {
  ORVANE_COMPONENT(TrainMoveEvents)
 public:
  engine::SceneEvent startMovingEvent;
  engine::SceneEvent stopMovingEvent;

  void Reflect(engine::Visitor& v) override {
    v("startMovingEvent", startMovingEvent);
    v("stopMovingEvent", stopMovingEvent);
  }

  void Awake() override;

 private:
};

}  // namespace Orvane
