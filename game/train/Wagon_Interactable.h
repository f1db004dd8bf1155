#pragma once
// A wagon with an interaction area: the player walking in and out of it calls PlayerEnter and
// PlayerExit, which the special wagons override.
#include "engine/core/Event.h"
#include "game/spine/Interactable.h"
#include "game/train/Wagon.h"

namespace Orvane {

class Wagon_Interactable : public Wagon {
  ORVANE_COMPONENT(Wagon_Interactable)
 public:
  engine::Ref<Interactable> interactable;

  void Reflect(engine::Visitor& v) override;

  virtual void PlayerEnter() {}
  virtual void PlayerExit() {}

 protected:
  void OnCreated() override;

 private:
};

}  // namespace Orvane
