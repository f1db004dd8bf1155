#pragma once
// Lines a station's waiting passengers up on its platform: when created, every passenger among
// the station's objects joins this object's stack layout, slot after slot, facing as the stack
// faces. Zones add passengers to a station simply by listing them among its children.
#include "engine/core/Behaviour.h"

namespace Orvane {

class PassengerPlatform final : public engine::Behaviour {
  ORVANE_COMPONENT(PassengerPlatform)
 public:
  void Awake() override;
};

}  // namespace Orvane
