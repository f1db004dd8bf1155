#pragma once
// Where the coin effects put things: a world point seen through the main camera, a screen point
// as a place inside a parent rectangle (canvas units from the parent's centre, y down, which is
// where a child anchored at the centre is measured from), and an element's pivot on the screen.
#include <glm/glm.hpp>

#include <optional>

namespace engine {
class RectTransform;
}

namespace Orvane::CoinUI {

struct CoinUIPoint {
  // The screen pixel of a world point, or none when there is no main camera or the point is
  // behind it.
  static std::optional<glm::vec2> ScreenOf(const glm::vec3& world);
  // A screen pixel as a point of `parent` measured from its centre; before the first layout pass
  // the screen point itself.
  static glm::vec2 InParent(const engine::RectTransform& parent, glm::vec2 screen);
  // The screen pixel of an element's pivot.
  static glm::vec2 PivotOnScreen(const engine::RectTransform& rect);
  // A rectangle's pivot measured from its centre, in its own canvas units.
  static glm::vec2 PivotFromCentre(const engine::RectTransform& rect);
};

}  // namespace Orvane::CoinUI
