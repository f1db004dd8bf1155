#pragma once
// The base of a behaviour that plays the game in the player's stead (the autoplay bot): the
// features below the bots know it by this base alone. The game keeps an autopilot's object when it
// wipes the persistent scene for a fresh start, and the pause menu stays shut when the game is
// sent to the background while one plays (the attract mode plays on).
#include "engine/core/Behaviour.h"

namespace Orvane {

class Autopilot : public engine::Behaviour {
 protected:
  Autopilot() = default;
};

}  // namespace Orvane
