#pragma once
// A pressable element. A press that starts on it and is released over it raises onClick, if the
// button and every canvas group above it are interactable. The target image is tinted with the
// normal, pressed or disabled colour.
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerTarget.h"
#include "engine/ui/UiPart.h"

namespace engine {

class Image;

class Button final : public Behaviour, public PointerTarget, public UiPart {
  ORVANE_COMPONENT(Button)

 public:
  bool interactable = true;
  Ref<Image> targetGraphic;  // empty: the Image on the button's own object
  Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  // Raised by every button's click, before its own onClick: one place for a tap sound.
  static inline Event<Button&> OnAnyClick;

  Event<> onClick;
  Event<> onPress;  // the moment a press lands on the button, before any release

  void Reflect(Visitor& v) override;
  UiPartKind PartKind() const override { return UiPartKind::Button; }
  void OnDisable() override { pressed_ = false; }

  bool IsInteractable() const { return interactable && groupInteractable_; }
  bool IsPressed() const { return pressed_; }
  // Raises onClick as a release over the button would (when interactable).
  void Click();

  bool AcceptsPointer() const override { return IsInteractable(); }
  bool HandsOverDrags() const override { return true; }
  void OnPointerDown(const PointerEvent&) override;
  void OnPointerUp(const PointerEvent&, bool inside) override;

  // Engine, once per pass: the canvas groups' verdict, then the tint.
  void Refresh(bool groupInteractable);

 private:
  bool groupInteractable_ = true;
  bool pressed_ = false;
};

}  // namespace engine
