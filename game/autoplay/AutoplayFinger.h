#pragma once
// A bot's finger on the on-screen joystick, queued into engine::InputSystem exactly as a person's
// finger arrives: it lands on the joystick's idle base, the joystick puts its base under it, and
// from the next frame on it is pushed `direction` times the joystick's range from where it landed.
// A zero push lifts it; so does a joystick that let go of it (disabled, or the press was taken),
// and the next push lands again. Both bots steer with one.
#include <glm/vec2.hpp>

#include "engine/input/Touch.h"

namespace engine {
class Joystick;
}  // namespace engine

namespace Orvane {

class AutoplayFinger {
 public:
  explicit AutoplayFinger(engine::TouchId id) : id_(id) {}

  // `direction` on the screen: x right, y down, length up to 1 (full deflection).
  void Push(const engine::Joystick& stick, glm::vec2 direction);
  void Lift();
  bool Down() const { return down_; }

 private:
  engine::TouchId id_;
  bool down_ = false;
  glm::vec2 base_{0.0f};  // screen pixels: where it landed
  glm::vec2 at_{0.0f};    // and where it is
};

}  // namespace Orvane
