/*
 * Polls the key of each entry once per update and invokes its action list; Validate reports the
 * first entry with a bad key name or action list.
 */
#include "game/flow/ShortcutsTrigger.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/input/InputSystem.h"
#include "engine/input/KeyCode.h"

namespace Orvane {

std::string ShortcutsTrigger::Validate() const {
  for (std::size_t i = 0; i < shorcutEvents.size(); ++i) {
    const std::string where = "shorcutEvents[" + std::to_string(i) + "].";
    if (!engine::KeyFromName(shorcutEvents[i].keyshorcut))
      return where + "keyshorcut: '" + shorcutEvents[i].keyshorcut + "' is not a key name";
    if (std::string error = shorcutEvents[i].desiredEvent.Validate(); !error.empty())
      return where + "desiredEvent: " + error;
  }
  return {};
}

void ShortcutsTrigger::Update() {
  for (const ShorcutEvent& entry : shorcutEvents) {
    // The name is looked up afresh each time, so a changed keyshorcut works at once, and an entry
    // with an unknown name is skipped.
    const auto key = engine::KeyFromName(entry.keyshorcut);
    if (key && engine::Input().GetKeyDown(*key)) entry.desiredEvent.Invoke();
  }
}

}  // namespace Orvane

ORVANE_REGISTER_COMPONENT(Orvane::ShortcutsTrigger);
