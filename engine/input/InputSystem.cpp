/*
 * Feeds one InputState per input phase, in a fixed order: screen sizes due from a played script,
 * then the queued events, then the script player's own entries. While recording is on, the frame
 * data, queued events and pauses also go to the recorder. The free functions at the end read the
 * system of the current world.
 */
#include "engine/input/InputSystem.h"

#include "engine/core/World.h"

namespace engine {

InputSystem::InputSystem(World& world) : world_(world) {}

glm::vec2 InputSystem::CanvasToScreen(glm::vec2 p) const {
  if (canvasToScreen_) return canvasToScreen_(p);
  // Without a canvas the reference width is scaled to the screen's width.
  return p * (static_cast<float>(screen_.width) / 1080.0f);
}

void InputSystem::PlayScript(InputScript script) {
  // Taken out first, because the script itself is then moved into the player.
  screens_ = std::move(script.screens);
  nextScreen_ = 0;
  player_ = std::make_unique<InputScriptPlayer>(
      std::move(script), [this](glm::vec2 p) { return CanvasToScreen(p); },
      [this](std::string_view name) -> std::optional<glm::vec2> {
        return findElement_ ? findElement_(name) : std::nullopt;
      });
}

InputRecorder& InputSystem::StartRecording() {
  recorder_ = std::make_unique<InputRecorder>();
  return *recorder_;
}

void InputSystem::Input() {
  const TimeState& clock = world_.Clock();
  // Several entries can be due at once; the loop applies them in order, so the latest one stands.
  while (nextScreen_ < screens_.size() && screens_[nextScreen_].frame <= clock.frameCount) {
    screen_.width = screens_[nextScreen_].width;
    screen_.height = screens_[nextScreen_].height;
    ++nextScreen_;
  }
  if (recorder_) recorder_->Frame(clock.frameCount, clock.unscaledDeltaTime, {screen_.width, screen_.height});
  state_.BeginFrame();
  // Moved out before anything runs, so input queued by a change waits for the next phase instead
  // of growing the list being walked.
  auto events = std::move(queued_);
  queued_.clear();
  for (const Queued& q : events) {
    if (q.change) {
      q.change(state_);
      continue;
    }
    q.event.Apply(state_);
    if (recorder_) recorder_->Event(clock.frameCount, q.event);
  }
  if (player_) player_->Apply(state_, static_cast<float>(clock.time), static_cast<int>(clock.frameCount));
}

void InputSystem::OnApplicationPause(bool paused) {
  if (paused) state_.ReleaseAll();
  // Pauses come between frames: the replay makes the same call before the next frame.
  if (recorder_) recorder_->Pause(world_.Clock().frameCount + 1, paused);
}

const InputState& Input() { return World::Current().GetSubsystem<InputSystem>().State(); }
ScreenSize& Screen() { return World::Current().GetSubsystem<InputSystem>().Screen(); }

}  // namespace engine
