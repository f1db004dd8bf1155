/*
 * Relays the on-screen joystick through statics: Awake publishes the instance and forwards the
 * stick's press and release, and GetInput and HasInput read through that instance.
 */
#include "game/mining/JoystickInputManager.h"

#include "engine/core/ComponentRegistry.h"

namespace Orvane {

glm::vec2 JoystickInputManager::GetInput() {
  const JoystickInputManager* live = instance.Get();
  const engine::Joystick* stick = live ? live->joystick.Get() : nullptr;
  return stick ? stick->Direction() : glm::vec2(0.0f);
}

// True while a joystick is set, whether or not a finger is on it.
bool JoystickInputManager::HasInput() {
  const JoystickInputManager* live = instance.Get();
  return live && live->joystick;
}

void JoystickInputManager::EnableJoystick() {
  if (engine::Joystick* stick = joystick.Get()) stick->Enable();
}

void JoystickInputManager::DisableJoystick() {
  if (engine::Joystick* stick = joystick.Get()) stick->Disable();
}

void JoystickInputManager::Awake() {
  // Published before the joystick check, so the instance is found even without a stick.
  instance = this;
  engine::Joystick* stick = joystick.Get();
  if (!stick) return;
  ListenForLife(stick->OnPressed(), [this] { OnPointerDown(); });
  ListenForLife(stick->OnReleased(), [this] { OnPointerUp(); });
}

ORVANE_REGISTER_COMPONENT(JoystickInputManager);

}  // namespace Orvane
