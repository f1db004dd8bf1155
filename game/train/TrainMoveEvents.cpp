/*
 * On waking, subscribes to the train's static start and stop events and passes each on to its
 * scene-configured counterpart.
 */
#include "game/train/TrainMoveEvents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/train/Train.h"

namespace Orvane {

void TrainMoveEvents::Awake() {
  ListenForLife(Train::OnTrainStartedMoving, [this] { startMovingEvent.Invoke(); });
  ListenForLife(Train::OnTrainStoppedMoving, [this] { stopMovingEvent.Invoke(); });
}

ORVANE_REGISTER_COMPONENT(TrainMoveEvents);

}  // namespace Orvane
