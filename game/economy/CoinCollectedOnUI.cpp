/*
 * Plays the widget by firing animator triggers and writing its text. Each step tests its own
 * reference, so an unset one skips that step alone.
 */
#include "game/economy/CoinCollectedOnUI.h"

#include "engine/core/ComponentRegistry.h"

namespace Orvane::CoinUI {

void CoinCollectedOnUI::Initialize() {
  // A repeated call must not hide a holder that has been shown since.
  if (initialized) return;
  initialized = true;
  anim = engine::Ref<engine::Animator>(GetComponent<engine::Animator>());
  if (holder) holder->SetActive(false);
}

void CoinCollectedOnUI::Show(int value) {
  Trigger("active");
  Write(value);
}

void CoinCollectedOnUI::ShowWithAnimation(int value, glm::vec3) {
  // The holder is switched on here, which Show does not do.
  if (holder) holder->SetActive(true);
  Trigger("punch");
  Write(value);
}

void CoinCollectedOnUI::Hide() { Trigger("inactive"); }

void CoinCollectedOnUI::Trigger(const char* name) {
  if (anim) anim->SetTrigger(name);
}

void CoinCollectedOnUI::Write(int value) {
  if (valueText) valueText->SetText("+" + std::to_string(value));
}

}  // namespace Orvane::CoinUI

ORVANE_REGISTER_COMPONENT(Orvane::CoinUI::CoinCollectedOnUI);
