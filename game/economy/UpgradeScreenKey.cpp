#include "game/economy/UpgradeScreenKey.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/input/InputSystem.h"
#include "engine/input/KeyCode.h"
#include "game/train/Wagon_Upgrades.h"

namespace Orvane {

std::string UpgradeScreenKey::Validate() const {
  return engine::KeyFromName(key) ? std::string() : "key: '" + key + "' is not a key name";
}

void UpgradeScreenKey::Awake() {
  if (engine::Button* b = button.Get()) click_ = b->onClick.Add([this] { Toggle(); });
}

void UpgradeScreenKey::Update() {
  const auto code = engine::KeyFromName(key);
  if (code && engine::Input().GetKeyDown(*code)) Toggle();
}

void UpgradeScreenKey::Toggle() {
  open_ = !open_;
  if (open_)
    Wagon_Upgrades::OnMustShowUpgradeScreen.Raise();
  else
    Wagon_Upgrades::OnMustHideUpgradeScreen.Raise();
}

}  // namespace Orvane

ORVANE_REGISTER_COMPONENT(Orvane::UpgradeScreenKey);
