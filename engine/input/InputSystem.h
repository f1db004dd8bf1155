#pragma once
// The world's input: one InputState per frame, fed in the input phase by the platform's events
// (the window queues them) or by an input script in headless runs.
#include <functional>
#include <memory>
#include <optional>

#include "engine/core/Subsystem.h"
#include "engine/input/InputScriptPlayer.h"
#include "engine/input/InputState.h"

namespace engine {

class World;

// The screen in pixels. Headless runs use a virtual portrait screen of the default window size.
struct ScreenSize {
  int width = 540;
  int height = 960;
};

class InputSystem final : public Subsystem {
 public:
  explicit InputSystem(World& world);

  InputState& State() { return state_; }
  const InputState& State() const { return state_; }
  ScreenSize& Screen() { return screen_; }

  // Platform events for this frame: queued by the window between frames, applied in Input().
  void Queue(std::function<void(InputState&)> event) { queued_.push_back(std::move(event)); }
  void PlayScript(InputScript script);
  bool ScriptFinished() const { return !player_ || player_->Finished(); }

  // How script canvas points (1080 x 1920 reference, origin top-left) map to screen pixels and
  // where a named UI element is; the UI installs both.
  void SetCanvasToScreen(InputScriptPlayer::CanvasToScreen f) { canvasToScreen_ = std::move(f); }
  void SetFindElement(InputScriptPlayer::FindElement f) { findElement_ = std::move(f); }

  void Input() override;
  void OnApplicationPause(bool paused) override;

 private:
  glm::vec2 CanvasToScreen(glm::vec2 p) const;

  World& world_;
  InputState state_;
  ScreenSize screen_;
  std::vector<std::function<void(InputState&)>> queued_;
  std::unique_ptr<InputScriptPlayer> player_;
  InputScriptPlayer::CanvasToScreen canvasToScreen_;
  InputScriptPlayer::FindElement findElement_;
};

// The current world's input, for behaviours.
const InputState& Input();
ScreenSize& Screen();

}  // namespace engine
