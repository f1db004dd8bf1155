#pragma once
// The world's input: one InputState per frame, fed in the input phase by the platform's events
// (the window queues them) or by an input script in headless runs.
#include <functional>
#include <memory>
#include <optional>

#include "engine/core/Subsystem.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputRecorder.h"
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

  // Events for the next input phase: queued by the window between frames or by a bot during one.
  void Queue(const InputEvent& event) { queued_.push_back({event, {}}); }
  // A change given as code, for tests; unlike an InputEvent it cannot be recorded.
  void Queue(std::function<void(InputState&)> change) { queued_.push_back({{}, std::move(change)}); }
  // Plays the script's entries, and its recorded screen sizes, from the next input phase on.
  void PlayScript(InputScript script);
  bool ScriptFinished() const { return !player_ || player_->Finished(); }

  // From now on every frame's delta and screen, every queued event and every pause is kept, to be
  // written as an input script that plays the session again (a played script's own input is not:
  // it is in its file already).
  InputRecorder& StartRecording();
  const InputRecorder* Recording() const { return recorder_.get(); }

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
  struct Queued {
    InputEvent event;
    std::function<void(InputState&)> change;  // set: applied instead of `event`, not recorded
  };
  std::vector<Queued> queued_;
  std::unique_ptr<InputScriptPlayer> player_;
  std::vector<ScriptScreen> screens_;  // the played script's screen sizes, by frame
  std::size_t nextScreen_ = 0;
  std::unique_ptr<InputRecorder> recorder_;
  InputScriptPlayer::CanvasToScreen canvasToScreen_;
  InputScriptPlayer::FindElement findElement_;
};

// The current world's input, for behaviours.
const InputState& Input();
ScreenSize& Screen();

}  // namespace engine
