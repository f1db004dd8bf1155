#pragma once
// A value between minValue and maxValue shown by a fill (stretched from the start to the value)
// and a handle (placed at the value). Pressing or dragging on the slider sets the value from the
// pointer's place along its rect.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerTarget.h"
#include "engine/ui/UiDirection.h"
#include "engine/ui/UiPart.h"

namespace engine {

class RectTransform;

class Slider final : public Behaviour, public PointerTarget, public UiPart {
  ORVANE_COMPONENT(Slider)

 public:
  float value = 0.0f;
  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool wholeNumbers = false;
  bool interactable = true;
  UiDirection direction = UiDirection::LeftToRight;
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;

  Event<float> onValueChanged;

  void Reflect(Visitor& v) override;
  UiPartKind PartKind() const override { return UiPartKind::Slider; }

  void SetValue(float v);  // clamped (and rounded for wholeNumbers); raises onValueChanged on a change
  void SetValueWithoutNotify(float v);
  float NormalizedValue() const;
  void SetNormalizedValue(float n);

  bool AcceptsPointer() const override { return interactable && groupInteractable_; }
  void OnPointerDown(const PointerEvent& e) override { FollowPointer(e); }
  void OnPointerDrag(const PointerEvent& e) override { FollowPointer(e); }

  // Engine, once per pass: places the fill and the handle.
  void Refresh(bool groupInteractable);

 private:
  float Clamp(float v) const;
  void FollowPointer(const PointerEvent& e);
  bool groupInteractable_ = true;
};

}  // namespace engine
