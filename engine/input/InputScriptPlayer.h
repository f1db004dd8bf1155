#pragma once
// Plays an InputScript into an InputState, frame by frame, as a player's fingers and keys would:
// a joystick entry touches down at the script's joystick origin, moves the finger to
// origin + direction x radius from the next frame on, and lifts when no joystick entry is left
// running (back-to-back entries keep the finger down and only move it). Press, drag, release and
// tap use a second finger, so a tap while the joystick is held is a second touch, as on a phone.
//
// Call Apply once per frame after InputState::BeginFrame and before game code reads the input.
// An entry starts on the first Apply whose time (or frame) has reached it, so a late first call
// fires every entry that is already due, in file order.
#include <glm/vec2.hpp>

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputScript.h"
#include "engine/input/InputState.h"

namespace engine {

class InputScriptPlayer {
 public:
  using CanvasToScreen = std::function<glm::vec2(glm::vec2 canvasPoint)>;
  // Canvas point of the named UI element's centre, or nullopt when there is no such element.
  using FindElement = std::function<std::optional<glm::vec2>(std::string_view name)>;

  // Touch ids of the script's two fingers; chosen far from the small ids platforms hand out.
  static constexpr TouchId kJoystickFinger = 0x5C00;
  static constexpr TouchId kPointerFinger = 0x5C01;

  InputScriptPlayer(InputScript script, CanvasToScreen canvasToScreen, FindElement findElement = {});

  void Apply(InputState& state, float time, int frame);

  // True once every entry has started and finished and both fingers and all keys are up.
  bool Finished() const;

  const InputScript& Script() const { return script_; }

 private:
  struct Finger {
    bool down = false;
    glm::vec2 canvas{0.0f};
  };

  void FinishDue(InputState& state, float time, int frame);
  void StartDue(InputState& state, float time, int frame);
  void Start(InputState& state, const InputScriptEntry& e);
  void StartTap(InputState& state, const InputScriptEntry& e);
  void UpdateJoystick(InputState& state);
  void PointerFingerTo(InputState& state, const InputScriptEntry& e);
  void FingerDown(InputState& state, Finger& f, TouchId id, glm::vec2 canvas);
  void FingerMove(InputState& state, Finger& f, TouchId id, glm::vec2 canvas);
  void FingerUp(InputState& state, Finger& f, TouchId id);
  bool Due(const InputScriptEntry& e, float time, int frame) const;
  bool Over(const InputScriptEntry& e, float time, int frame) const;
  void ScriptError(const InputScriptEntry& e, std::string_view what) const;

  InputScript script_;
  CanvasToScreen canvasToScreen_;
  FindElement findElement_;
  std::vector<int> bySeconds_, byFrames_;  // entry indices sorted by start, one list per clock
  std::size_t nextSeconds_ = 0, nextFrames_ = 0;
  std::vector<int> running_;         // started Hold and Joystick entries, in start order
  std::vector<KeyCode> keysToLift_;  // "key" presses, lifted on the next Apply
  bool tapToLift_ = false;           // a tap's finger, lifted on the next Apply
  Finger joystick_, pointer_;
  std::set<std::string, std::less<>> missingElements_;  // reported once each
};

}  // namespace engine
