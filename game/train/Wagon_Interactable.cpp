#include "game/train/Wagon_Interactable.h"

#include "engine/core/ComponentRegistry.h"

namespace Orvane {

void Wagon_Interactable::Reflect(engine::Visitor& v) {
  Wagon::Reflect(v);
  v("interactable", interactable);
}

void Wagon_Interactable::OnCreated() {
  Wagon::OnCreated();
  Interactable* area = interactable.Get();
  if (!area) return;
  enter_ = area->OnPlayerEnter.Add([this] { PlayerEnter(); });
  exit_ = area->OnPlayerExit.Add([this] { PlayerExit(); });
}

void Wagon_Interactable::OnDestroyed() {
  enter_.Disconnect();
  exit_.Disconnect();
}

ORVANE_REGISTER_COMPONENT(Wagon_Interactable);

}  // namespace Orvane
