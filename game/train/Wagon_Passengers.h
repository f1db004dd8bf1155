#pragma once
// The passenger wagon's announcements about the exchange of passengers at a station. Stations,
// the cameras and the miner follow them: when the exchange is over the barrier opens, the view
// returns to the train and the miner gets off.
#include "engine/core/Event.h"
#include "game/train/Wagon.h"

namespace Orvane {

class Wagon_Passengers : public Wagon {
  ORVANE_COMPONENT(Wagon_Passengers)
 public:
  static inline engine::Event<> OnHasNoPassengers;
  static inline engine::Event<> OnFinishedPassengerLoadUnload;
};

}  // namespace Orvane
