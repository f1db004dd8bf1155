#pragma once
// Lets a screen element be dragged with a finger or the mouse: Drag() (bound to a press on the
// element) starts it, and the element follows the pointer until nothing is held.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "game/utils/PointerDrag.h"

namespace KobResources::KobUtils {

class Draggable final : public engine::Behaviour {
  ORVANE_COMPONENT(Draggable)

 public:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void Drag();

  PointerDrag drag;

 private:
};

}  // namespace KobResources::KobUtils
