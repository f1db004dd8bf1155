#pragma once
// The on-screen joystick: its RectTransform is the area where a press starts it, and the base and
// handle are drawn with the joystick_base / joystick_handle sprites where JoystickLogic puts them.
// It starts only on presses that no UI element above it took, so a button over the area is
// pressed without the joystick waking. Sizes and the range are canvas units.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/input/JoystickLogic.h"
#include "engine/ui/UiPart.h"

namespace engine {

class RectTransform;

class Joystick final : public Behaviour, public UiPart {
  ORVANE_COMPONENT(Joystick)

 public:
  float range = 150.0f;
  float deadZone = 0.1f;
  bool baseFollows = false;
  glm::vec2 baseSize{320.0f};
  glm::vec2 handleSize{150.0f};
  std::string baseSprite = "joystick_base";
  std::string handleSprite = "joystick_handle";
  Color baseColor{1.0f, 1.0f, 1.0f, 0.8f};
  Color handleColor{1.0f, 1.0f, 1.0f, 1.0f};
  bool visibleWhenIdle = true;

  void Reflect(Visitor& v) override;
  UiPartKind PartKind() const override { return UiPartKind::Joystick; }
  void OnDisable() override;

  // Push of length 0..1, x right and y up; zero when idle.
  glm::vec2 Direction() const { return logic_.Direction(); }
  bool Held() const { return logic_.Held(); }
  // Disabling lets go, reads as no push and hides the control; enabling shows it again.
  void Enable() { logic_.Enable(); }
  void Disable() { logic_.Disable(); }
  bool IsEnabled() const { return logic_.Enabled(); }
  // Whether the base and handle are drawn this frame.
  bool Visible() const { return IsEnabled() && (Held() || visibleWhenIdle); }
  Event<>& OnPressed() { return logic_.OnPressed; }
  Event<>& OnReleased() { return logic_.OnReleased; }
  glm::vec2 BaseScreen() const { return logic_.Base(); }
  glm::vec2 HandleScreen() const { return logic_.Handle(); }

  // Engine, once per frame after the UI has routed the press.
  void Step(const InputState& input, bool pointerClaimed, const RectTransform& area);

 private:
  JoystickLogic logic_;
};

}  // namespace engine
