/*
 * Looks up the object's own collider on first use, resizes it when it is a sphere, and filters
 * trigger contacts before raising an event.
 */
#include "game/spine/Interactable.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/physics/SphereCollider.h"

namespace Orvane {

engine::Collider* Interactable::col() {
  if (!_col) _col = GetComponent<engine::Collider>();
  return _col.Get();
}

void Interactable::SetRadius(float value) {
  radius = value;
  // With no collider at all the cast gives null too.
  if (auto* sphere = dynamic_cast<engine::SphereCollider*>(col())) sphere->SetRadius(value);
}

void Interactable::Raise(engine::Collider& other, engine::Event<>& event) {
  if (IsActive && other.GetObject().CompareTag("Player")) event.Raise();
}

ORVANE_REGISTER_COMPONENT(Interactable);

}  // namespace Orvane
