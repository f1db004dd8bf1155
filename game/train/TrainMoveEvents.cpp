#include "game/train/TrainMoveEvents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/train/Train.h"

namespace Orvane {

void TrainMoveEvents::Awake() {
  started_ = Train::OnTrainStartedMoving.Add([this] { startMovingEvent.Invoke(); });
  stopped_ = Train::OnTrainStoppedMoving.Add([this] { stopMovingEvent.Invoke(); });
}

void TrainMoveEvents::OnDestroy() {
  started_.Disconnect();
  stopped_.Disconnect();
}

ORVANE_REGISTER_COMPONENT(TrainMoveEvents);

}  // namespace Orvane
