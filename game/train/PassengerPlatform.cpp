/*
 * Searches the whole parent station for passengers, or only this object's own hierarchy when no
 * station is found, and feeds them to the Stack on this object in the order found.
 */
#include "game/train/PassengerPlatform.h"

#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "game/train/Passenger.h"
#include "game/train/TrainStation.h"
#include "game/utils/Stack.h"

namespace Orvane {

void PassengerPlatform::Awake() {
  auto* stack = GetComponent<KobResources::KobUtils::Stack>();
  if (!stack) {
    engine::Log::Error("[PassengerPlatform] {} has no Stack to lay its passengers out with", GetObject().Name());
    return;
  }
  TrainStation* station = GetObject().GetComponentInParent<TrainStation>();
  const engine::Object& scope = station ? station->GetObject() : GetObject();
  std::vector<Passenger*> waiting;
  scope.GetComponentsInChildren(waiting, true);
  // The search is complete before the first Add, so changes the stack makes cannot disturb it.
  for (Passenger* p : waiting) stack->Add(p->GetObject(), true);
}

ORVANE_REGISTER_COMPONENT(PassengerPlatform);

}  // namespace Orvane
