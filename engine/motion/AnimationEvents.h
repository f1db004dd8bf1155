#pragma once
// Animation events call the engine's named operations (engine/core/Operations.h): an animator
// event naming "Mine" runs Mine() on the object's behaviour registered for it.
#include "engine/core/Operations.h"

namespace engine {

using AnimationEvents = Operations;

}  // namespace engine
