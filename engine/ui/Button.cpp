/*
 * Turns presses and releases into events and tints the target image, with pressed_ carrying the
 * press from OnPointerDown to OnPointerUp.
 */
#include "engine/ui/Button.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"

namespace engine {

ORVANE_REGISTER_COMPONENT(Button);

void Button::Reflect(Visitor& v) {
  v("interactable", interactable);
  v("targetGraphic", targetGraphic);
  v("normalColor", normalColor);
  v("pressedColor", pressedColor);
  v("disabledColor", disabledColor);
}

void Button::Click() {
  // Tested again at release, because the button or a group above it may have been switched off
  // since the press.
  if (!IsInteractable()) return;
  OnAnyClick.Raise(*this);
  onClick.Raise();
}

void Button::OnPointerDown(const PointerEvent&) {
  pressed_ = true;
  onPress.Raise();
}

void Button::OnPointerUp(const PointerEvent&, bool inside) {
  pressed_ = false;
  if (inside) Click();
}

void Button::Refresh(bool groupInteractable) {
  groupInteractable_ = groupInteractable;
  Image* image = targetGraphic ? targetGraphic.Get() : GetComponent<Image>();
  if (!image) return;
  // Disabled wins over pressed, so a button switched off while held shows the disabled colour.
  image->SetTint(!IsInteractable() ? disabledColor : pressed_ ? pressedColor : normalColor);
}

}  // namespace engine
