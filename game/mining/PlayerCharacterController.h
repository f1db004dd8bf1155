#pragma once
// Walks the player character: once per physics step the joystick direction becomes the
// horizontal velocity of the character's body (joystick x → world x, y → world z), and the
// character faces where it walks. The vertical velocity is left to gravity.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"

namespace Orvane {

class PlayerCharacterController final : public engine::Behaviour {
  ORVANE_COMPONENT(PlayerCharacterController)
 public:
  // Units/s at full joystick deflection. The move-speed upgrade table's level sets it (through the
  // Miner), so content does not; this default walks a scene without an upgrade screen (Walk).
  float speed = 4.0f;
  bool canMove = true;                // false: the joystick is ignored and the character stands
  engine::Ref<engine::Rigidbody> rb;  // fetched from the same object when created

  void Reflect(engine::Visitor& v) override {
    v.ReadOnly("speed", speed, "the Miner, from the level of the move-speed upgrade table");
    v("canMove", canMove);
  }

  void SetCanMove(bool value) { canMove = value; }
  // The horizontal velocity the joystick asked for in the last physics step (units/s); zero
  // while standing or unable to move. A wall may have taken part of it off the body's velocity.
  glm::vec3 PlannedVelocity() const { return planned_; }

  void Awake() override;
  void FixedUpdate() override;
  // Logs where the character ended up, so headless walks can be compared run against run.
  void OnDestroy() override;

 private:
  glm::vec3 planned_{0.0f};
};

}  // namespace Orvane
