/*
 * Runs the settings page as one step in a chain of back presses: while the reset question is open,
 * Back answers it and leaves the page up.
 */
#include "game/menu/SettingsScreen.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "game/menu/ProgressReset.h"

namespace Orvane {

void SettingsScreen::Awake() {
  if (engine::Button* b = backButton.Get()) ListenForLife(b->onClick, [this] { Back(); });
  if (engine::Button* b = resetButton.Get()) ListenForLife(b->onClick, [this] { AskReset(); });
  if (ConfirmDialog* c = resetConfirm.Get())
    ListenForLife(c->onYes, [this] { ProgressReset::Request(*GetObject().GetWorld()); });
}

void SettingsScreen::Show() {
  shown_ = true;
  ScreenUI::Show();
}

void SettingsScreen::Hide() {
  shown_ = false;
  // Hides the question without answering it, so closing the page raises neither onYes nor onNo.
  if (ConfirmDialog* c = resetConfirm.Get(); c && c->IsShown()) c->Hide();
  ScreenUI::Hide();
}

void SettingsScreen::Back() {
  if (!shown_) return;
  if (ConfirmDialog* c = resetConfirm.Get(); c && c->IsShown()) {
    c->Answer(false);
    return;
  }
  // Clears shown_ before onBack is raised, so a nested Back call from a listener returns early.
  Hide();
  onBack.Raise();
}

void SettingsScreen::AskReset() {
  if (ConfirmDialog* c = resetConfirm.Get(); shown_ && c) c->Show();
}

}  // namespace Orvane

ORVANE_REGISTER_COMPONENT(Orvane::SettingsScreen);
