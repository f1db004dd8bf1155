/*
 * Builds each frame's input in a fixed order: reset the state, apply queued platform events, then
 * let the script player add its own.
 */
#include "engine/input/InputSystem.h"

#include "engine/core/World.h"

namespace engine {

InputSystem::InputSystem(World& world) : world_(world) {}

glm::vec2 InputSystem::CanvasToScreen(glm::vec2 p) const {
  // On a 540-pixel-wide screen the fallback factor is 0.5, so (1080, 1920) becomes (540, 960).
  if (canvasToScreen_) return canvasToScreen_(p);
  // Without a canvas the reference width is scaled to the screen's width.
  return p * (static_cast<float>(screen_.width) / 1080.0f);
}

// The lambdas read the installed functions at call time, so the UI may set them after the script
// starts.
void InputSystem::PlayScript(InputScript script) {
  player_ = std::make_unique<InputScriptPlayer>(
      std::move(script), [this](glm::vec2 p) { return CanvasToScreen(p); },
      [this](std::string_view name) -> std::optional<glm::vec2> {
        return findElement_ ? findElement_(name) : std::nullopt;
      });
}

void InputSystem::Input() {
  state_.BeginFrame();
  // Taking the queue out first leaves any event queued by a handler for the next frame.
  auto events = std::move(queued_);
  queued_.clear();
  for (auto& e : events) e(state_);
  if (player_)
    player_->Apply(state_, static_cast<float>(world_.Clock().time), static_cast<int>(world_.Clock().frameCount));
}

void InputSystem::OnApplicationPause(bool paused) {
  if (paused) state_.ReleaseAll();
}

const InputState& Input() { return World::Current().GetSubsystem<InputSystem>().State(); }
ScreenSize& Screen() { return World::Current().GetSubsystem<InputSystem>().Screen(); }

}  // namespace engine
