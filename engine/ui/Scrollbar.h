#pragma once
// A scroll position 0..1 shown by a handle that covers `size` of the bar. With the default
// BottomToTop direction, value 1 puts the handle at the top. Dragging the handle moves it with
// the pointer; pressing the bar beside the handle brings the handle's centre to the pointer.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerTarget.h"
#include "engine/ui/UiDirection.h"
#include "engine/ui/UiPart.h"

namespace engine {

class RectTransform;

class Scrollbar final : public Behaviour, public PointerTarget, public UiPart {
  ORVANE_COMPONENT(Scrollbar)

 public:
  float value = 0.0f;  // 0..1
  float size = 0.2f;   // 0..1, the handle's share of the bar
  bool interactable = true;
  UiDirection direction = UiDirection::BottomToTop;
  Ref<RectTransform> handleRect;

  Event<float> onValueChanged;

  void Reflect(Visitor& v) override;
  UiPartKind PartKind() const override { return UiPartKind::Scrollbar; }

  void SetValue(float v);  // clamped; raises onValueChanged on a change
  void SetValueWithoutNotify(float v) { value = std::clamp(v, 0.0f, 1.0f); }

  bool AcceptsPointer() const override { return interactable && groupInteractable_; }
  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerDrag(const PointerEvent& e) override;

  // Engine, once per pass: places the handle.
  void Refresh(bool groupInteractable);

 private:
  float PointerPlace(glm::vec2 screen) const;
  void MoveHandleCentreTo(float place);
  bool groupInteractable_ = true;
  float grabOffset_ = 0.0f;
};

}  // namespace engine
