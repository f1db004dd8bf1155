/*
 * Each frame the named key is looked up afresh and, on the frame it goes down, the panel's own
 * active flag is flipped.
 */
#include "game/utils/DebugPanelKey.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/input/InputSystem.h"
#include "engine/input/KeyCode.h"

namespace KobResources::KobUtils {

ORVANE_REGISTER_COMPONENT(DebugPanelKey);

void DebugPanelKey::Reflect(engine::Visitor& v) {
  v("panel", panel);
  v("key", key);
}

std::string DebugPanelKey::Validate() const {
  return engine::KeyFromName(key) ? std::string() : "key: '" + key + "' is not a key name";
}

void DebugPanelKey::Update() {
  const auto code = engine::KeyFromName(key);
  // An unset panel or an unknown key name stops the test early, so code is never dereferenced
  // while empty.
  if (panel && code && engine::Input().GetKeyDown(*code)) panel->SetActive(!panel->ActiveSelf());
}

}  // namespace KobResources::KobUtils
