/*
 * Converts between value and the handle's place along the bar, both as fractions. The handle's
 * start travels from 0 to 1 - size. Pointer events go through PointerPlace and MoveHandleCentreTo
 * to SetValue, and Refresh then places the handle from the value.
 */
#include "engine/ui/Scrollbar.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ORVANE_REGISTER_COMPONENT(Scrollbar);

void Scrollbar::Reflect(Visitor& v) {
  v("value", value);
  v("size", size);
  v("interactable", interactable);
  v("direction", direction);
  v("handleRect", handleRect);
}

void Scrollbar::SetValue(float v) {
  const float before = value;
  SetValueWithoutNotify(v);
  if (value != before) onValueChanged.Raise(value);
}

float Scrollbar::PointerPlace(glm::vec2 screen) const {
  const RectTransform* rect = GetComponent<RectTransform>();
  return rect ? UiAxis::Along(direction, rect->Rect(), rect->ScreenToRect(screen)) : 0.0f;
}

void Scrollbar::MoveHandleCentreTo(float place) {
  const float s = std::clamp(size, 0.0f, 1.0f);
  if (s >= 1.0f) return;
  // With size 0.2 the centre travels from 0.1 to 0.9, so place 0.3 gives 0.2 / 0.8 = 0.25. A
  // full-size handle has no travel and would divide by zero, hence the return above.
  SetValue((place - s * 0.5f) / (1.0f - s));
}

void Scrollbar::OnPointerDown(const PointerEvent& e) {
  const float place = PointerPlace(e.position);
  const float s = std::clamp(size, 0.0f, 1.0f);
  const float start = value * (1.0f - s);
  const bool onHandle = place >= start && place <= start + s;
  // Remembers where the handle was grabbed, so the first drag does not make its centre jump to the
  // pointer.
  grabOffset_ = onHandle ? place - (start + s * 0.5f) : 0.0f;
  if (!onHandle) MoveHandleCentreTo(place);
}

void Scrollbar::OnPointerDrag(const PointerEvent& e) { MoveHandleCentreTo(PointerPlace(e.position) - grabOffset_); }

void Scrollbar::Refresh(bool groupInteractable) {
  groupInteractable_ = groupInteractable;
  value = std::clamp(value, 0.0f, 1.0f);
  const float s = std::clamp(size, 0.0f, 1.0f);
  const float start = value * (1.0f - s);
  if (handleRect) UiAxis::Span(direction, start, start + s, *handleRect);
}

}  // namespace engine
