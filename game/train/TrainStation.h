#pragma once
// A station on a zone's rail. Its closed barrier stops the train; when the train stops inside
// the station's train sensor the station counts as reached for good: it announces the arrival
// with its waiting passengers, saves it, and opens the barrier once the passenger exchange is
// over. A station reached in an earlier run starts open and without waiting passengers.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/Text.h"
#include "game/spine/FeatureEvents.h"

namespace Orvane {

class Barrier;
class Passenger;
class Sensor;
class ZoneView;

class TrainStation final : public engine::Behaviour {
  ORVANE_COMPONENT(TrainStation)
 public:
  using Passengers = StationPassengers;
  static constexpr auto& OnTrainArrivedAtStation = StationEvents::OnTrainArrivedAtStation;
  static inline engine::Signal<TrainStation, TrainStation&> OnTrainLeftStation;
  static constexpr const char* kArrivedPrefix = "TrainArrived-";
  static constexpr float kNoExchangeTime = 1.0f;  // seconds at a station without a passenger wagon

  int stationNumber = 1;
  std::vector<engine::Ref<engine::Text>> stationNumberText;  // signs showing the number
  engine::Ref<Sensor> trainSensor;
  engine::Ref<engine::VirtualCamera> stationCamera;
  engine::Ref<engine::Object> passengerExit;  // where passengers leaving the train walk to; the station when unset

  void Reflect(engine::Visitor& v) override;

  // Run-time state.
  engine::Ref<Barrier> trainBarrier;
  Passengers passengers;
  engine::Ref<Orvane::ZoneView> zone;
  bool hasTrainPassed = false;

  int StationNumber() const { return stationNumber; }
  engine::VirtualCamera* StationCamera() const { return stationCamera.Get(); }
  // The platform side of the station: the passenger wagon opens its doors towards it.
  glm::vec3 PassengerExitPosition() const;
  // "TrainArrived-" + the zone's ID + "-" + the station object's name.
  std::string ArrivedKey() const;
  // The number padded with "0" to at least two digits: 3 shows 03, 123 shows 123.
  static std::string NumberText(int number);

  // The train stopped: an arrival when it stands inside the sensor and the station was not yet reached.
  void ArrivalCheck();
  // The exchange is over (or there was nothing to exchange): a reached station opens.
  void OpenBarrier();

  // The stations that have woken and are active in the loaded scenes, in the order they woke:
  // what a walk over the world's objects (some 40,000 in the game, 4 ms) would find, from a list.
  static void ActiveStations(std::vector<TrainStation*>& out);

  void Awake() override;
  void Start() override;

 private:
  void Left();
  bool TrainHasPassengerWagon() const;

  static inline std::vector<engine::Ref<TrainStation>> awake_;  // a destroyed one reads null
  bool hasLeft_ = false;                                        // OnTrainLeftStation was raised for the arrival
};

}  // namespace Orvane
