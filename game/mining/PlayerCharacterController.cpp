#include "game/mining/PlayerCharacterController.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "game/mining/JoystickInputManager.h"

namespace Orvane {
namespace {
// The engine's approximate-equality tolerance (1e-5) squared: shorter pushes count as none.
constexpr float kNoInputSquared = 1e-10f;
}  // namespace

void PlayerCharacterController::Awake() { rb = GetComponent<engine::Rigidbody>(); }

void PlayerCharacterController::FixedUpdate() {
  engine::Rigidbody* body = rb.Get();
  if (!body) return;
  const glm::vec2 d = JoystickInputManager::GetInput();
  glm::vec3 planned(0.0f);
  if (canMove && glm::dot(d, d) >= kNoInputSquared) {
    planned = glm::vec3(d.x * speed, 0.0f, d.y * speed);
    // Facing turns at once, with no turning rate; a zero speed leaves nothing to face along.
    if (glm::dot(planned, planned) > 0.0f) {
      engine::Transform& t = GetTransform();
      t.LookAt(t.Position() + planned);
    }
  }
  planned_ = planned;
  body->SetVelocity({planned.x, body->Velocity().y, planned.z});
}

void PlayerCharacterController::OnDestroy() {
  const glm::vec3 p = GetTransform().Position();
  engine::Log::Info("[PlayerCharacterController] Final position ({:.5f}, {:.5f}, {:.5f})", p.x, p.y, p.z);
}

ORVANE_REGISTER_COMPONENT(PlayerCharacterController);

}  // namespace Orvane
