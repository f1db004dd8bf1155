/*
 * Polls the mapped keys once per update and raises the matching hack on a static signal, so a
 * listener needs no reference to the component.
 */
#include "game/flow/HackerHelper.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/input/KeyCode.h"

namespace Orvane {

engine::Signal<HackerHelper, Hack> HackerHelper::OnMustHack;

const char* HackName(Hack hack) {
  for (const engine::EnumEntry& e : engine::EnumNames<Hack>::entries)
    if (e.value == static_cast<int>(hack)) return e.name;
  return "?";
}

// Stops at the first name that does not resolve, so a second bad one is reported only once the
// first is corrected.
std::string HackerHelper::Validate() const {
  for (std::size_t i = 0; i < hackKeyMappings.size(); ++i)
    if (!engine::KeyFromName(hackKeyMappings[i].InputKeyCode))
      return "hackKeyMappings[" + std::to_string(i) + "].InputKeyCode: '" + hackKeyMappings[i].InputKeyCode +
             "' is not a key name";
  return {};
}

void HackerHelper::Update() {
  for (const HackKeyMapping& mapping : hackKeyMappings) {
    const auto key = engine::KeyFromName(mapping.InputKeyCode);
    // A name that does not resolve is passed over, and the mappings after it still work.
    if (!key || !engine::Input().GetKeyDown(*key)) continue;
    if (logHacks) engine::Log::Info("HackHelper: {}", HackName(mapping.Hack));
    OnMustHack.Raise(mapping.Hack);
  }
}

}  // namespace Orvane

ORVANE_REGISTER_COMPONENT(Orvane::HackerHelper);
