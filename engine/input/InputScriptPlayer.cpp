/*
 * Drives an InputState from a script in a fixed order inside Apply: FinishDue lets go of what has
 * ended, StartDue begins what is due, and UpdateJoystick then moves the joystick finger to match
 * running_. Entries are never reordered; the sorted lists and running_ hold indices into
 * script_.entries. Two cursors, one per clock, go forward only, so an entry starts once and a time
 * that runs back does not replay it. Script mistakes found during play are logged and skipped, and
 * play goes on.
 */
#include "engine/input/InputScriptPlayer.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

InputScriptPlayer::InputScriptPlayer(InputScript script, CanvasToScreen canvasToScreen, FindElement findElement)
    : script_(std::move(script)), canvasToScreen_(std::move(canvasToScreen)), findElement_(std::move(findElement)) {
  // An empty mapping becomes the identity, so the finger methods can call it unchecked.
  // findElement_ may stay empty; StartTap tests it.
  if (!canvasToScreen_) canvasToScreen_ = [](glm::vec2 p) { return p; };
  const auto& entries = script_.entries;
  for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
    (entries[static_cast<std::size_t>(i)].clock == ScriptClock::Seconds ? bySeconds_ : byFrames_).push_back(i);
  }
  // Indices are sorted, not entries: e.index must go on matching the position in script_.entries,
  // because Start stores it in running_ for later lookup.
  auto byStart = [&entries](int a, int b) {
    return entries[static_cast<std::size_t>(a)].start < entries[static_cast<std::size_t>(b)].start;
  };
  std::stable_sort(bySeconds_.begin(), bySeconds_.end(), byStart);
  std::stable_sort(byFrames_.begin(), byFrames_.end(), byStart);
}

void InputScriptPlayer::Apply(InputState& state, float time, int frame) {
  // Lifting before starting lets an entry that begins this frame press what the last one let go.
  FinishDue(state, time, frame);
  StartDue(state, time, frame);
  UpdateJoystick(state);
}

bool InputScriptPlayer::Finished() const {
  return nextSeconds_ == bySeconds_.size() && nextFrames_ == byFrames_.size() && running_.empty() &&
         keysToLift_.empty() && !tapToLift_ && !joystick_.down && !pointer_.down;
}

void InputScriptPlayer::FinishDue(InputState& state, float time, int frame) {
  for (KeyCode k : keysToLift_) state.KeyUp(k);
  keysToLift_.clear();
  if (tapToLift_) FingerUp(state, pointer_, kPointerFinger);
  tapToLift_ = false;
  // With Apply called every frame, a hold with "frame": 10 and "for": 3 is released at frame 13,
  // so it is down on 10, 11 and 12. Joystick entries are just dropped from the list here;
  // UpdateJoystick sees to their finger.
  std::erase_if(running_, [&](int i) {
    const auto& e = script_.entries[static_cast<std::size_t>(i)];
    if (!Over(e, time, frame)) return false;
    if (e.action == ScriptAction::Hold) state.KeyUp(e.key);
    return true;
  });
}

void InputScriptPlayer::StartDue(InputState& state, float time, int frame) {
  // The two clocks are gathered first, then merged: if entry 4 (by seconds) and entry 2 (by frame)
  // both come due now, 2 acts before 4.
  std::vector<int> due;
  auto collect = [&](const std::vector<int>& order, std::size_t& next) {
    while (next < order.size() && Due(script_.entries[static_cast<std::size_t>(order[next])], time, frame)) {
      due.push_back(order[next++]);
    }
  };
  collect(bySeconds_, nextSeconds_);
  collect(byFrames_, nextFrames_);
  std::sort(due.begin(), due.end());  // same-frame entries act in file order
  for (int i : due) Start(state, script_.entries[static_cast<std::size_t>(i)]);
}

void InputScriptPlayer::Start(InputState& state, const InputScriptEntry& e) {
  switch (e.action) {
    case ScriptAction::Key:
      state.KeyDown(e.key);
      keysToLift_.push_back(e.key);
      break;
    case ScriptAction::Hold:
      state.KeyDown(e.key);
      // Ends are tested in FinishDue, which has already run this frame, so even a hold whose end
      // has passed stays down until the next Apply.
      running_.push_back(e.index);
      break;
    case ScriptAction::Joystick:
      running_.push_back(e.index);
      break;
    case ScriptAction::Press:
      if (pointer_.down) return ScriptError(e, "press while the finger is already down");
      FingerDown(state, pointer_, kPointerFinger, e.vector);
      break;
    case ScriptAction::Drag:
      if (!pointer_.down) return ScriptError(e, "drag with no finger down (press first)");
      FingerMove(state, pointer_, kPointerFinger, e.vector);
      break;
    case ScriptAction::Release:
      if (!pointer_.down) return ScriptError(e, "release with no finger down");
      FingerUp(state, pointer_, kPointerFinger);
      break;
    case ScriptAction::Tap:
      StartTap(state, e);
      break;
    case ScriptAction::Event:
      e.event.Apply(state);
      break;
    case ScriptAction::Pause:   // the application pauses the world
    case ScriptAction::Screen:  // the input system sizes the screen
      break;
  }
}

void InputScriptPlayer::StartTap(InputState& state, const InputScriptEntry& e) {
  if (pointer_.down) return ScriptError(e, "tap while the finger is down from a press");
  glm::vec2 point = e.vector;
  if (!e.element.empty()) {
    std::optional<glm::vec2> found = findElement_ ? findElement_(e.element) : std::nullopt;
    if (!found) {
      // insert tells whether the name is new, so a script tapping the same absent element again
      // and again logs it once.
      const bool first = missingElements_.insert(e.element).second;
      if (first) ScriptError(e, "no UI element named \"" + e.element + "\"; tap skipped");
      return;
    }
    point = *found;
  }
  FingerDown(state, pointer_, kPointerFinger, point);
  tapToLift_ = true;
}

void InputScriptPlayer::UpdateJoystick(InputState& state) {
  // Searching from the back picks the joystick entry started last; when it ends, an older one
  // still running takes over again.
  auto it = std::find_if(running_.rbegin(), running_.rend(), [this](int i) {
    return script_.entries[static_cast<std::size_t>(i)].action == ScriptAction::Joystick;
  });
  if (it == running_.rend()) {
    if (joystick_.down) FingerUp(state, joystick_, kJoystickFinger);
    return;
  }
  if (!joystick_.down) {
    // Touch down first and move on later frames: a floating joystick puts its base where the
    // finger lands, so landing on the target would read as no push at all.
    FingerDown(state, joystick_, kJoystickFinger, script_.joystickOrigin);
    return;
  }
  const glm::vec2 direction = script_.entries[static_cast<std::size_t>(*it)].vector;
  // Direction (0, 1) is up: with origin (540, 1500) and radius 150 the finger goes to (540, 1350).
  const glm::vec2 canvasOffset{direction.x, -direction.y};  // canvas points run y down
  FingerMove(state, joystick_, kJoystickFinger, script_.joystickOrigin + canvasOffset * script_.joystickRadius);
}

void InputScriptPlayer::FingerDown(InputState& state, Finger& f, TouchId id, glm::vec2 canvas) {
  f = {true, canvas};
  state.TouchBegan(id, canvasToScreen_(canvas));
}

void InputScriptPlayer::FingerMove(InputState& state, Finger& f, TouchId id, glm::vec2 canvas) {
  f.canvas = canvas;
  state.TouchMoved(id, canvasToScreen_(canvas));
}

void InputScriptPlayer::FingerUp(InputState& state, Finger& f, TouchId id) {
  f.down = false;
  // Lifts at the last canvas point, which FingerDown and FingerMove keep in f for this call.
  state.TouchEnded(id, canvasToScreen_(f.canvas));
}

bool InputScriptPlayer::Due(const InputScriptEntry& e, float time, int frame) const {
  return e.clock == ScriptClock::Seconds ? static_cast<double>(time) >= e.start : frame >= e.start;
}

bool InputScriptPlayer::Over(const InputScriptEntry& e, float time, int frame) const {
  return e.clock == ScriptClock::Seconds ? static_cast<double>(time) >= e.End() : frame >= e.End();
}

void InputScriptPlayer::ScriptError(const InputScriptEntry& e, std::string_view what) const {
  Log::Error("[InputScript] '{}' entry {}: {}", script_.fileName, e.index, what);
}

}  // namespace engine
