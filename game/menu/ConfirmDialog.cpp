/*
 * Taps on either button meet in Answer, which the shown_ flag lets through once per Show.
 */
#include "game/menu/ConfirmDialog.h"

#include "engine/core/ComponentRegistry.h"

namespace Orvane {

void ConfirmDialog::Awake() {
  if (engine::Button* b = yesButton.Get()) ListenForLife(b->onClick, [this] { Answer(true); });
  if (engine::Button* b = noButton.Get()) ListenForLife(b->onClick, [this] { Answer(false); });
}

void ConfirmDialog::Show() {
  shown_ = true;
  ScreenUI::Show();
}

void ConfirmDialog::Hide() {
  shown_ = false;
  ScreenUI::Hide();
}

void ConfirmDialog::Answer(bool yes) {
  if (!shown_) return;  // a second tap in the frame the dialog went away
  // Hidden before the signal goes out, so a listener that calls Show again leaves the dialog up.
  Hide();
  (yes ? onYes : onNo).Raise();
}

}  // namespace Orvane

ORVANE_REGISTER_COMPONENT(Orvane::ConfirmDialog);
