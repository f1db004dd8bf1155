#pragma once
// Which way a slider or scrollbar grows, and the two conversions both need: a point to a 0..1
// place along the control, and a 0..1 span to the anchors of a child (fill, handle).
#include <glm/glm.hpp>

#include "engine/core/Reflect.h"
#include "engine/render/Quad2D.h"

namespace engine {

class RectTransform;

enum class UiDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

template <>
struct EnumNames<UiDirection> {
  static constexpr EnumEntry entries[] = {
      {"LeftToRight", 0}, {"RightToLeft", 1}, {"BottomToTop", 2}, {"TopToBottom", 3}};
};

struct UiAxis {
  // 0 at the start of the direction, 1 at its end; not clamped.
  static float Along(UiDirection d, const Rect2D& rect, glm::vec2 rectPoint);
  // Anchors a child so that it covers [from, to] along the direction and the whole other axis.
  static void Span(UiDirection d, float from, float to, RectTransform& child);
  static bool Vertical(UiDirection d) { return d == UiDirection::BottomToTop || d == UiDirection::TopToBottom; }
};

}  // namespace engine
