/*
 * Raises OnTapped for a tap that lands while the overlay is waiting, then hides it; Show sets the
 * wait and Hide clears it.
 */
#include "game/flow/TapToPlay.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Operations.h"

namespace Orvane {

engine::Signal<TapToPlay> TapToPlay::OnTapped;

void TapToPlay::Awake() {
  if (tapButton) ListenForLife(tapButton->onClick, [this] { HandleTap(); });
  Show();
}

void TapToPlay::Show() {
  waitingForTap = true;
  ScreenUI::Show();
}

void TapToPlay::Hide() {
  waitingForTap = false;
  ScreenUI::Hide();
}

void TapToPlay::HandleTap() {
  // HandleTap is also a registered operation, so a call can come without a click.
  if (!waitingForTap) return;
  OnTapped.Raise();
  Hide();
}

namespace {
const bool kRegistered = (engine::Operations::Register<TapToPlay>("HandleTap", &TapToPlay::HandleTap), true);
}  // namespace

}  // namespace Orvane

ORVANE_REGISTER_COMPONENT(Orvane::TapToPlay);
