#pragma once
// A change (or continuation) of one trigger overlap during one PhysicsWorld::Step.
#include <cstdint>

#include "engine/physics/BodyId.h"

namespace engine {

enum class TriggerPhase { Enter, Stay, Exit };

struct TriggerEvent {
  BodyId trigger;  // the body with isTrigger set
  BodyId other;    // the body overlapping it (never a trigger)
  std::uint64_t triggerUser = 0;
  std::uint64_t otherUser = 0;
  TriggerPhase phase = TriggerPhase::Enter;
};

}  // namespace engine
