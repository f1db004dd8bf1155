/*
 * Turns a key press or a button click into orders for the upgrade screen, both through Toggle,
 * which alternates between show and hide.
 */
#include "game/economy/UpgradeScreenKey.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/input/InputSystem.h"
#include "engine/input/KeyCode.h"
#include "game/economy/UpgradeScreen.h"

namespace Orvane {

std::string UpgradeScreenKey::Validate() const {
  return engine::KeyFromName(key) ? std::string() : "key: '" + key + "' is not a key name";
}

void UpgradeScreenKey::Awake() {
  if (engine::Button* b = button.Get()) ListenForLife(b->onClick, [this] { Toggle(); });
}

void UpgradeScreenKey::Update() {
  const auto code = engine::KeyFromName(key);
  // An unknown key name yields no code, so the key does nothing while the button still works.
  if (code && engine::Input().GetKeyDown(*code)) Toggle();
}

void UpgradeScreenKey::Toggle() {
  open_ = !open_;
  if (open_)
    UpgradeScreen::MustShow();
  else
    UpgradeScreen::MustHide();
}

}  // namespace Orvane

ORVANE_REGISTER_COMPONENT(Orvane::UpgradeScreenKey);
