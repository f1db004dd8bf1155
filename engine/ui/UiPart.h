#pragma once
// Lets the UI system tell its components apart with one cast per component while it walks a
// canvas every pass, instead of one lookup per component type per object.
namespace engine {

enum class UiPartKind {
  Canvas,
  Rect,
  CanvasGroup,
  Image,
  Text,
  Button,
  Slider,
  Scrollbar,
  ScrollRect,
  LayoutGroup,
  Joystick,
  Particles
};

class UiPart {
 public:
  virtual ~UiPart() = default;
  virtual UiPartKind PartKind() const = 0;
};

}  // namespace engine
