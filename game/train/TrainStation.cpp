#include "game/train/TrainStation.h"

#include <fmt/format.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/store/StoreService.h"
#include "game/mining/Sensor.h"
#include "game/spine/ZoneView.h"
#include "game/train/Barrier.h"
#include "game/train/Passenger.h"
#include "game/train/Train.h"
#include "game/train/Wagon_Passengers.h"
#include "game/utils/GenericCoroutines.h"

namespace Orvane {

void TrainStation::Reflect(engine::Visitor& v) {
  v("stationNumber", stationNumber);
  v("stationNumberText", stationNumberText);
  v("trainSensor", trainSensor);
  v("stationCamera", stationCamera);
  v("passengerExit", passengerExit);
}

std::string TrainStation::NumberText(int number) { return fmt::format("{:02d}", number); }

std::string TrainStation::ArrivedKey() const {
  const Orvane::ZoneView* z = zone.Get();
  return kArrivedPrefix + (z ? z->ID : std::string()) + "-" + GetObject().Name();
}

void TrainStation::Awake() {
  awake_.emplace_back(this);
  ListenForLife(Train::OnTrainStoppedMoving, [this] { ArrivalCheck(); });
  ListenForLife(Wagon_Passengers::OnFinishedPassengerLoadUnload, [this] { OpenBarrier(); });
  ListenForLife(Wagon_Passengers::OnHasNoPassengers, [this] { OpenBarrier(); });
  zone = GetObject().GetComponentInParent<Orvane::ZoneView>();
  trainBarrier = GetObject().GetComponentInChildren<Barrier>(true);
  std::vector<Passenger*> found;
  GetObject().GetComponentsInChildren(found, true);
  passengers.assign(found.begin(), found.end());
  const std::string shown = NumberText(stationNumber);
  for (const engine::Ref<engine::Text>& t : stationNumberText)
    if (engine::Text* text = t.Get()) text->SetText(shown);
}

void TrainStation::Start() {
  hasTrainPassed = engine::Store().GetInt(ArrivedKey(), 0) == 1;
  if (!hasTrainPassed) return;
  if (Barrier* b = trainBarrier.Get()) b->Open();
  for (const engine::Ref<Passenger>& p : passengers)
    if (Passenger* passenger = p.Get()) passenger->GetObject().SetActive(false);
  passengers.clear();
}

glm::vec3 TrainStation::PassengerExitPosition() const {
  const engine::Object* exit = passengerExit.Get();
  return (exit ? exit->GetTransform() : GetTransform()).Position();
}

void TrainStation::ArrivalCheck() {
  const Sensor* sensor = trainSensor.Get();
  if (hasTrainPassed || !sensor || !sensor->IsActive) return;
  hasTrainPassed = true;
  OnTrainArrivedAtStation.Raise(*this, passengers);
  engine::Store().SetInt(ArrivedKey(), 1);
  if (Sensor* s = trainSensor.Get()) ListenForLife(s->OnSensorStopDetecting, [this] { Left(); });
  // With no passenger wagon on the train there is no exchange to wait for: after a moment on the
  // station's view it is over, so the barrier opens, the view returns to the train and the miner
  // gets off.
  if (!TrainHasPassengerWagon())
    KobResources::KobUtils::GenericCoroutines::DoAfterTime(
        kNoExchangeTime, [] { Wagon_Passengers::EndExchangeWithoutWagon(); }, this);
}

// The wagons are the train's children: a look through its objects, not all of the world's.
bool TrainStation::TrainHasPassengerWagon() const {
  const Train* train = Train::Instance();
  return train && train->GetObject().GetComponentInChildren<Wagon_Passengers>() != nullptr;
}

void TrainStation::ActiveStations(std::vector<TrainStation*>& out) {
  std::erase_if(awake_, [](const engine::Ref<TrainStation>& s) { return !s; });
  for (const engine::Ref<TrainStation>& s : awake_)
    if (s->GetObject().ActiveInHierarchy()) out.push_back(s.Get());
}

void TrainStation::OpenBarrier() {
  if (!hasTrainPassed) return;
  if (Barrier* b = trainBarrier.Get()) b->Open();
}

// Announced once: the train leaving the sensor after the arrival; later exits are not departures.
void TrainStation::Left() {
  if (hasLeft_) return;
  hasLeft_ = true;
  OnTrainLeftStation.Raise(*this);
}

ORVANE_REGISTER_COMPONENT(TrainStation);

}  // namespace Orvane
