/*
 * Forwards clicks of the assigned button, or else of one found on the same object, to the static
 * OnPressed signal; with neither it only logs a warning.
 */
#include "game/menu/PauseButton.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace Orvane {

engine::Signal<PauseButton> PauseButton::OnPressed;

void PauseButton::Awake() {
  engine::Button* b = button ? button.Get() : GetComponent<engine::Button>();
  if (!b) {
    engine::Log::Warning("[PauseButton] {} has no Button to listen to", GetObject().Name());
    return;
  }
  ListenForLife(b->onClick, [] { OnPressed.Raise(); });
}

}  // namespace Orvane

ORVANE_REGISTER_COMPONENT(Orvane::PauseButton);
