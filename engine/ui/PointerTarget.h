#pragma once
// What the UI system tells the control that took a press (button, slider, scrollbar, scroll
// view). Positions are screen pixels; the control converts them with its RectTransform.
#include <glm/vec2.hpp>

namespace engine {

struct PointerEvent {
  glm::vec2 position{0.0f};       // now
  glm::vec2 pressPosition{0.0f};  // where the press began
  glm::vec2 delta{0.0f};          // since the last event of this press
  float deltaTime = 0.0f;         // real seconds since the last event of this press
};

class PointerTarget {
 public:
  virtual ~PointerTarget() = default;
  // False when the control would ignore a press now (not interactable); the press then goes to
  // the next control up the tree, or is simply absorbed.
  virtual bool AcceptsPointer() const { return true; }
  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnPointerDrag(const PointerEvent&) {}
  // inside: the pointer was released over the element, not cancelled, and the press was not handed on.
  virtual void OnPointerUp(const PointerEvent&, bool inside) {}
  // Scroll views take over a press that starts on a control inside them once it moves far enough.
  virtual bool TakesOverDrags() const { return false; }
  // A button gives its press up to a scroll view above it when the press turns into a drag.
  virtual bool HandsOverDrags() const { return false; }
};

}  // namespace engine
