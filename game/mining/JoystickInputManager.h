#pragma once
// The scene's one access point to the on-screen joystick: its direction, and static callback
// lists raised when a finger presses and lifts it.
#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/ui/Joystick.h"

namespace Orvane {

class JoystickInputManager final : public engine::Behaviour {
  ORVANE_COMPONENT(JoystickInputManager)
 public:
  engine::Ref<engine::Joystick> joystick;  // set in the scene data
  // The live instance: set when created, never cleared (a Ref, so it reads null once destroyed).
  static inline engine::Ref<JoystickInputManager> instance;
  static inline engine::Event<> onPointerDown;
  static inline engine::Signal<JoystickInputManager> onPointerUp;

  void Reflect(engine::Visitor& v) override { v("joystick", joystick); }

  // The joystick direction now (length up to 1, zero when released); zero when there is no live
  // instance or it has no joystick, since walking asks every physics step without checking.
  static glm::vec2 GetInput();
  static bool HasInput();
  void EnableJoystick();
  void DisableJoystick();

  void Awake() override;

 private:
  void OnPointerDown() { onPointerDown.Raise(); }
  void OnPointerUp() { onPointerUp.Raise(); }
};

}  // namespace Orvane
