#pragma once
// The passenger wagon. At every station it reaches it opens its doors on the platform side, lets
// every passenger it carries walk off to the station, then takes on station passengers one after
// another up to its capacity (the bought capacity level), each of whom drops a coin once seated.
// When the last one has settled it announces the exchange over: the barrier opens, the view
// returns to the train and the miner gets off.
//
// The number of passengers aboard after the exchange is saved before it begins, so a run killed
// in the middle of one restarts with the wagon as the exchange would have left it.
//
// An exchange with nobody on either side, or with no free seat, is over at once: it is announced
// like any other, so the miner and the cameras never wait for a boarding that cannot happen.
#include <glm/glm.hpp>

#include <array>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/data/Asset.h"
#include "engine/motion/Animator.h"
#include "engine/routine/Routine.h"
#include "game/economy/CapacityUpgradeTable.h"
#include "game/spine/FeatureEvents.h"
#include "game/train/PlayerNominator.h"
#include "game/train/TrainStation.h"
#include "game/train/Wagon.h"
#include "game/utils/Stack.h"

namespace Orvane {

class Passenger;
class UpgradeTable;

class Wagon_Passengers : public Wagon {
  ORVANE_COMPONENT(Wagon_Passengers)
 public:
  static inline engine::Event<> OnHasNoPassengers;
  static constexpr auto& OnFinishedPassengerLoadUnload = PassengerWagonEvents::OnFinishedPassengerLoadUnload;
  // Announces an exchange that had nothing to do: the train stopped at a station with no passenger
  // wagon to load, and the station ends its wait.
  static void EndExchangeWithoutWagon() { OnFinishedPassengerLoadUnload.Raise(); }
  static constexpr const char* kLoadedPassengersKey = "TrainLoadedPassengers";
  // Fares whose coins have not been collected yet: raised by the boarding count when an exchange
  // begins, lowered as each coin is collected (in the frame that credits it), so a game killed
  // anywhere in between pays the rest when it starts again, and nothing twice.
  static constexpr const char* kFaresOwedKey = "TrainFaresOwed";
  static constexpr float kDoorDelay = 0.2f;         // seconds from the arrival to the doors
  static constexpr float kAfterUnload = 2.0f;       // seconds after the last passenger left
  static constexpr float kSeatedKinematic = 1.5f;   // seconds from "All Aboard!" to sitting still
  static constexpr float kLoadedSettleTime = 3.0f;  // seconds restored passengers may settle
  static constexpr float kLoadedJitter = 0.1f;      // world units of random shift, restored passengers
  static constexpr float kSeatTurn = 10.0f;         // degrees either way from the wagon's front, seated

  engine::AssetRef<CapacityUpgradeTable> capacityTable;
  engine::TemplateRef passengerTemplate;             // recreates the carried passengers at start
  float timeBetweenUnload = 0.35f;                   // seconds between two passengers leaving or boarding
  engine::Ref<engine::Animator> animator;            // the doors: triggers "open" and "close"
  glm::vec3 passengerPosition{0.0f};                 // wagon-local seat when `seats` is unset
  engine::Ref<KobResources::KobUtils::Stack> seats;  // seat k is its slot k, when set
  glm::vec3 leftDisembarkPoint{-0.9f, 0.8f, 0.0f};   // wagon-local: door, and platform beside it
  glm::vec3 leftJumpPoint{-2.4f, 0.6f, 0.0f};
  glm::vec3 rightDisembarkPoint{0.9f, 0.8f, 0.0f};
  glm::vec3 rightJumpPoint{2.4f, 0.6f, 0.0f};
  engine::Ref<PlayerNominator> nominator;  // names the passengers recreated at start

  void Reflect(engine::Visitor& v) override;
  std::string Validate() const override;

  // Run-time state.
  std::vector<engine::Ref<Passenger>> passengers;                 // aboard, in boarding order
  glm::vec3 currentDisembarkPoint{0.0f}, currentJumpPoint{0.0f};  // world, for the current station
  int currentLevel = 0;
  int maxCapacity = 0;
  engine::Ref<Passenger> lastPassengerToEnter;

  // The seat of index k in world space.
  glm::vec3 SeatPosition(int k) const;
  int Carried() const;
  bool IsExchanging() const { return exchanging_; }

  void Arrived(TrainStation& station, const TrainStation::Passengers& stationPassengers);
  void UpgradeBought(const UpgradeTable& table, int level);
  void PassengerEntered(Passenger& p);
  // Recreates the passengers saved as aboard.
  void Load();
  // Drops a coin for every fare owed, from the passengers boarded last.
  void PayOwedFares();
  // One fare's coin was collected: one fare less owed.
  static void FareCollected();

  void Start() override { Load(); }

 protected:
  void OnCreated() override;

 private:
  engine::Routine Exchange(engine::Ref<TrainStation> station, std::vector<engine::Ref<Passenger>> waiting);
  engine::Routine Unload(TrainStation& station);
  engine::Routine LoadFrom(const std::vector<engine::Ref<Passenger>>& waiting);
  void SetCapacityLevel(int level);
  void Seat(Passenger& p, int index);
  void Finish();
  void Doors(const char* trigger);

  bool exchanging_ = false;
};

}  // namespace Orvane
