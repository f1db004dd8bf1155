#include "game/autoplay/AutoplayFinger.h"

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"

namespace Orvane {
namespace {

engine::InputSystem* Input() {
  return engine::World::HasCurrent() ? engine::World::Current().FindSubsystem<engine::InputSystem>() : nullptr;
}

}  // namespace

void AutoplayFinger::Push(const engine::Joystick& stick, glm::vec2 direction) {
  engine::InputSystem* input = Input();
  if (!input) return;
  if (direction == glm::vec2(0.0f)) {
    Lift();
    return;
  }
  if (down_ && !stick.Held()) {
    Lift();  // let go by the joystick: land again next frame
    return;
  }
  if (!down_) {
    down_ = true;
    base_ = at_ = stick.BaseScreen();  // the idle base: the middle of the joystick's area
    input->Queue(engine::InputEvent::Finger(engine::InputEventKind::TouchBegan, id_, base_));
    return;  // the joystick puts its base under the finger first; the push follows next frame
  }
  const auto* area = stick.GetComponent<engine::RectTransform>();
  const float range = stick.range * (area ? area->CanvasScale() : 1.0f);
  const glm::vec2 to = base_ + direction * range;
  if (to == at_) return;
  at_ = to;
  input->Queue(engine::InputEvent::Finger(engine::InputEventKind::TouchMoved, id_, to));
}

void AutoplayFinger::Lift() {
  if (!down_) return;
  down_ = false;
  if (engine::InputSystem* input = Input())
    input->Queue(engine::InputEvent::Finger(engine::InputEventKind::TouchEnded, id_, at_));
}

}  // namespace Orvane
