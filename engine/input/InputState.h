#pragma once
// Everything the player did this frame: keys, mouse, touches, and one "primary pointer" that
// game code reads whether the player uses a finger or a mouse.
//
// Per frame: BeginFrame(), then feed events (from SDL in a window, from an InputScriptPlayer in
// headless runs), then read. Positions are screen pixels with the origin at the top-left.
//
// The primary pointer follows the first finger that touches down while no pointer is held, until
// that finger lifts; a finger that was already down when it lifted does not take over (a joystick
// would otherwise jump to a finger mid-gesture). When no finger is on the screen, pressing the
// left mouse button starts a simulated touch with id kMousePointer.
#include <glm/vec2.hpp>

#include <array>
#include <bitset>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/input/MouseButton.h"
#include "engine/input/Touch.h"

namespace engine {

class InputState {
 public:
  // Clears this-frame flags, drops touches that ended, marks the rest Stationary.
  void BeginFrame();

  // Lifts every key, button and finger (as Cancelled), e.g. when the app loses focus or pauses.
  void ReleaseAll();

  // --- feeding -----------------------------------------------------------------------------
  void KeyDown(KeyCode key);  // repeats while held are ignored
  void KeyUp(KeyCode key);
  void MouseMove(glm::vec2 position);
  void MouseButtonDown(MouseButton button);
  void MouseButtonUp(MouseButton button);
  void MouseWheel(glm::vec2 delta);  // x right, y away from the user
  void TouchBegan(TouchId id, glm::vec2 position);
  void TouchMoved(TouchId id, glm::vec2 position);
  void TouchEnded(TouchId id, glm::vec2 position);
  void TouchCancelled(TouchId id, glm::vec2 position);

  // --- keys --------------------------------------------------------------------------------
  bool GetKey(KeyCode key) const { return keyHeld_[Index(key)]; }
  bool GetKeyDown(KeyCode key) const { return keyDown_[Index(key)]; }
  bool GetKeyUp(KeyCode key) const { return keyUp_[Index(key)]; }

  // --- mouse -------------------------------------------------------------------------------
  glm::vec2 MousePosition() const { return mousePosition_; }
  bool GetMouseButton(MouseButton b) const { return buttons_[Index(b)].held; }
  bool GetMouseButtonDown(MouseButton b) const { return buttons_[Index(b)].down; }
  bool GetMouseButtonUp(MouseButton b) const { return buttons_[Index(b)].up; }
  glm::vec2 MouseWheelDelta() const { return wheel_; }  // summed over this frame

  // --- touches, in the order they touched down ---------------------------------------------
  int TouchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& GetTouch(int index) const { return touches_.at(static_cast<std::size_t>(index)); }

  // --- primary pointer ---------------------------------------------------------------------
  bool PointerDown() const { return pointer_.down; }               // pressed this frame
  bool PointerHeld() const { return pointer_.held; }               // down now
  bool PointerUp() const { return pointer_.up; }                   // released (or cancelled) this frame
  bool PointerCancelled() const { return pointer_.cancelled; }     // released by the system, not the player
  glm::vec2 PointerPosition() const { return pointer_.position; }  // last known, also after release
  // The touch id (or kMousePointer) while held or on its release frame; kNoPointer otherwise.
  TouchId PointerId() const { return pointer_.id; }

 private:
  struct ButtonState {
    bool held = false, down = false, up = false;
  };
  struct PointerState {
    TouchId id = kNoPointer;
    glm::vec2 position{0.0f};
    bool down = false, held = false, up = false, cancelled = false;
  };

  static std::size_t Index(KeyCode key) { return static_cast<std::size_t>(key); }
  static std::size_t Index(MouseButton b) { return static_cast<std::size_t>(b); }
  Touch* FindLiveTouch(TouchId id);
  bool AnyLiveTouch() const;
  void EndTouch(TouchId id, glm::vec2 position, TouchPhase phase);
  void PressPointer(TouchId id, glm::vec2 position);
  void MovePointer(TouchId id, glm::vec2 position);
  void ReleasePointer(TouchId id, glm::vec2 position, bool cancelled);

  std::bitset<kKeyCount> keyHeld_, keyDown_, keyUp_;
  glm::vec2 mousePosition_{0.0f};
  glm::vec2 wheel_{0.0f};
  std::array<ButtonState, kMouseButtonCount> buttons_{};
  std::vector<Touch> touches_;
  PointerState pointer_;
};

}  // namespace engine
