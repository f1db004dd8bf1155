#pragma once
// The announcements a feature hears from a feature on a floor above it. Each is declared here,
// with its owner named by a forward declaration, so the listener includes this header instead of
// the owner's; the owner's class names the same object under its own name (Train::
// OnTrainStoppedMoving is TrainEvents::OnTrainStoppedMoving) and is the only one that raises it.
// Like every static event of the game they live for the process (game/ProcessStatics.h).
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"

namespace Orvane {

class Passenger;
class RailSegment;
class Train;
class TrainStation;
class Wagon_Passengers;
namespace LevelManagement {
class LevelManager;
}

// The waiting passengers a station hands the train on arrival.
using StationPassengers = std::vector<engine::Ref<Passenger>>;

struct LevelEvents {
  static inline engine::Signal<LevelManagement::LevelManager> OnStartGame;  // the level has begun
};

struct RailEvents {
  // A segment took `units` iron from the player: the miner throws that many onto `segment`.
  static inline engine::Event<engine::Object&, int> OnMustThrowIron;
};

struct TrainEvents {
  static inline engine::Event<> OnTrainStoppedMoving;
};

struct StationEvents {
  static inline engine::Event<TrainStation&, const StationPassengers&> OnTrainArrivedAtStation;
};

struct PassengerWagonEvents {
  // The exchange at a station is over: passengers seated, or none to carry.
  static inline engine::Signal<Wagon_Passengers> OnFinishedPassengerLoadUnload;
};

}  // namespace Orvane
