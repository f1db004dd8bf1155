/*
 * Connects the area's enter and exit events to the virtual handlers, so a derived wagon only has
 * to override them; without an area nothing is joined.
 */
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
  ListenForLife(area->OnPlayerEnter, [this] { PlayerEnter(); });
  ListenForLife(area->OnPlayerExit, [this] { PlayerExit(); });
}

ORVANE_REGISTER_COMPONENT(Wagon_Interactable);

}  // namespace Orvane
