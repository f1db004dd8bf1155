/*
 * Lets a press on the object's own Button start a drag of its RectTransform, which Update then
 * carries on each frame.
 */
#include "game/utils/Draggable.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace KobResources::KobUtils {

ORVANE_REGISTER_COMPONENT(Draggable);

void Draggable::OnEnable() {
  if (auto* button = GetComponent<engine::Button>()) Listen(button->onPress, [this] { Drag(); });
}

// Ends a drag cut short by switching off, so it does not resume on the next enable.
void Draggable::OnDisable() { drag.dragIsActive = false; }

void Draggable::Drag() {
  if (auto* rect = GetComponent<engine::RectTransform>()) drag.Begin(*rect, engine::Input());
}

void Draggable::Update() {
  if (auto* rect = GetComponent<engine::RectTransform>()) drag.Follow(*rect, engine::Input());
}

}  // namespace KobResources::KobUtils
