#include "game/train/Wagon_Passengers.h"

#include "engine/core/ComponentRegistry.h"

namespace Orvane {

ORVANE_REGISTER_COMPONENT(Wagon_Passengers);

}  // namespace Orvane
