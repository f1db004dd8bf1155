/*
 * Keeps lasting held state next to flags that live for one frame, and reduces mouse and touch
 * events to one pointer. BeginFrame clears the one-frame part and must run before the frame's
 * events, or their flags would be wiped before anyone reads them. Touch and left-button events
 * also go through PressPointer, MovePointer and ReleasePointer, which act only for the id that
 * owns the pointer. A lifted touch stays in touches_ until the next BeginFrame so that readers can
 * see it end.
 */
#include "engine/input/InputState.h"

#include <algorithm>

namespace engine {
namespace {
bool IsOver(const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Cancelled; }
}  // namespace

void InputState::BeginFrame() {
  keyDown_.reset();
  keyUp_.reset();
  wheel_ = glm::vec2(0.0f);
  for (auto& b : buttons_) b.down = b.up = false;
  // Must come before the loop below, which would turn an ended touch back into a live Stationary
  // one.
  std::erase_if(touches_, IsOver);
  for (auto& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.delta = glm::vec2(0.0f);
  }
  pointer_.down = pointer_.up = pointer_.cancelled = false;
  // The id outlives the release by one frame, so readers can still tell which finger lifted.
  if (!pointer_.held) pointer_.id = kNoPointer;
}

void InputState::ReleaseAll() {
  // The pointer goes first so it reads as cancelled, not as a deliberate release of the button.
  if (pointer_.held) ReleasePointer(pointer_.id, pointer_.position, true);
  for (std::size_t k = 0; k < kKeyCount; ++k) {
    if (keyHeld_[k]) KeyUp(static_cast<KeyCode>(k));
  }
  for (int b = 0; b < kMouseButtonCount; ++b) {
    // For the left button this also calls ReleasePointer, which does nothing by now, so the
    // cancelled flag set above survives.
    if (buttons_[static_cast<std::size_t>(b)].held) MouseButtonUp(static_cast<MouseButton>(b));
  }
  for (auto& t : touches_) {
    if (!IsOver(t)) t.phase = TouchPhase::Cancelled;
  }
}

void InputState::KeyDown(KeyCode key) {
  const auto k = Index(key);
  if (k >= kKeyCount || keyHeld_[k]) return;
  keyHeld_[k] = true;
  keyDown_[k] = true;
}

// Leaves keyDown_ alone, so a key pressed and lifted within one frame reads as both down and up.
void InputState::KeyUp(KeyCode key) {
  const auto k = Index(key);
  if (k >= kKeyCount || !keyHeld_[k]) return;
  keyHeld_[k] = false;
  keyUp_[k] = true;
}

void InputState::MouseMove(glm::vec2 position) {
  mousePosition_ = position;
  MovePointer(kMousePointer, position);
}

void InputState::MouseButtonDown(MouseButton button) {
  auto& b = buttons_[Index(button)];
  if (b.held) return;
  b.held = b.down = true;
  // The press lands at the last position given to MouseMove, as button events carry none.
  if (button == MouseButton::Left && !AnyLiveTouch()) PressPointer(kMousePointer, mousePosition_);
}

void InputState::MouseButtonUp(MouseButton button) {
  auto& b = buttons_[Index(button)];
  if (!b.held) return;
  b.held = false;
  b.up = true;
  if (button == MouseButton::Left) ReleasePointer(kMousePointer, mousePosition_, false);
}

void InputState::MouseWheel(glm::vec2 delta) { wheel_ += delta; }

void InputState::TouchBegan(TouchId id, glm::vec2 position) {
  if (FindLiveTouch(id)) {  // a repeated begin for a finger we already track is just a move
    TouchMoved(id, position);
    return;
  }
  touches_.push_back(Touch{id, position, glm::vec2(0.0f), TouchPhase::Began});
  PressPointer(id, position);
}

// Several moves in a frame add up: (10, 10) to (14, 10) to (14, 16) gives a delta of (4, 6).
void InputState::TouchMoved(TouchId id, glm::vec2 position) {
  Touch* t = FindLiveTouch(id);
  if (!t || position == t->position) return;
  t->delta += position - t->position;
  t->position = position;
  // A finger that lands and moves in the same frame keeps Began, so its landing is not hidden from
  // readers.
  if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
  MovePointer(id, position);
}

void InputState::TouchEnded(TouchId id, glm::vec2 position) { EndTouch(id, position, TouchPhase::Ended); }

void InputState::TouchCancelled(TouchId id, glm::vec2 position) { EndTouch(id, position, TouchPhase::Cancelled); }

// Ignores an id with no live touch, so a second end for the same finger has no effect. The final
// jump to the lift position still counts in delta.
void InputState::EndTouch(TouchId id, glm::vec2 position, TouchPhase phase) {
  Touch* t = FindLiveTouch(id);
  if (!t) return;
  t->delta += position - t->position;
  t->position = position;
  t->phase = phase;
  ReleasePointer(id, position, phase == TouchPhase::Cancelled);
}

// The result points into touches_ and is invalid once a touch is added or erased.
Touch* InputState::FindLiveTouch(TouchId id) {
  // A finger may lift and touch down again with the same id in one frame; the lifted entry stays
  // listed until the next frame, so only a live entry answers for the id.
  auto it = std::find_if(touches_.begin(), touches_.end(), [id](const Touch& t) { return t.id == id && !IsOver(t); });
  return it == touches_.end() ? nullptr : &*it;
}

bool InputState::AnyLiveTouch() const {
  return std::any_of(touches_.begin(), touches_.end(), [](const Touch& t) { return !IsOver(t); });
}

// The first press wins; later fingers are still listed as touches but do not affect the pointer.
// If one finger lifts and another lands in the same frame, up and down are both set and the id is
// the new finger's.
void InputState::PressPointer(TouchId id, glm::vec2 position) {
  if (pointer_.held) return;
  pointer_.id = id;
  pointer_.position = position;
  pointer_.held = pointer_.down = true;
}

void InputState::MovePointer(TouchId id, glm::vec2 position) {
  if (pointer_.held && pointer_.id == id) pointer_.position = position;
}

void InputState::ReleasePointer(TouchId id, glm::vec2 position, bool cancelled) {
  if (!pointer_.held || pointer_.id != id) return;
  pointer_.position = position;
  pointer_.held = false;
  pointer_.up = true;
  pointer_.cancelled = cancelled;
}

}  // namespace engine
