/*
 * Maps a pointer place along the rect to a value, and the value back to the fill and handle.
 * Setters and Refresh share Clamp, but only SetValue raises the event. Refresh clamps again
 * because value and its limits are public fields that can be written directly.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ORVANE_REGISTER_COMPONENT(Slider);

void Slider::Reflect(Visitor& v) {
  v("value", value);
  v("minValue", minValue);
  v("maxValue", maxValue);
  v("wholeNumbers", wholeNumbers);
  v("interactable", interactable);
  v("direction", direction);
  v("fillRect", fillRect);
  v("handleRect", handleRect);
}

float Slider::Clamp(float v) const {
  // std::clamp needs ordered limits, and minValue may be the larger one.
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValueWithoutNotify(float v) { value = Clamp(v); }

void Slider::SetValue(float v) {
  const float before = value;
  value = Clamp(v);
  if (value != before) onValueChanged.Raise(value);
}

float Slider::NormalizedValue() const {
  // Works for a reversed range too: from 10 to 0, value 7 gives -3 / -10 = 0.3. Equal limits
  // return 0 to avoid dividing by zero.
  return maxValue == minValue ? 0.0f : std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float n) { SetValue(minValue + std::clamp(n, 0.0f, 1.0f) * (maxValue - minValue)); }

void Slider::FollowPointer(const PointerEvent& e) {
  const RectTransform* rect = GetComponent<RectTransform>();
  if (!rect) return;
  SetNormalizedValue(UiAxis::Along(direction, rect->Rect(), rect->ScreenToRect(e.position)));
}

void Slider::Refresh(bool groupInteractable) {
  groupInteractable_ = groupInteractable;
  value = Clamp(value);
  const float n = NormalizedValue();
  if (fillRect) UiAxis::Span(direction, 0.0f, n, *fillRect);
  if (handleRect) UiAxis::Span(direction, n, n, *handleRect);
}

}  // namespace engine
