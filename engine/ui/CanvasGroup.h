#pragma once
// Applies to an element and everything below it: alpha multiplies every colour, interactable off
// switches the controls below off, blocksRaycasts off lets presses fall through to what is behind.
#include "engine/core/Behaviour.h"
#include "engine/ui/UiPart.h"

namespace engine {

class CanvasGroup final : public Behaviour, public UiPart {
  ORVANE_COMPONENT(CanvasGroup)

 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  UiPartKind PartKind() const override { return UiPartKind::CanvasGroup; }

  void Reflect(Visitor& v) override;
};

}  // namespace engine
