#pragma once
// A rectangle of the HUD that world labels (price labels, name tags, the goal marker) and the
// screen's edge arrow keep out of. The element it sits on declares its own screen bounds, grown
// by `margin`, for as long as it is active in the hierarchy and laid out: a hint panel counts
// while it shows, the upgrade panel while it is open. An element that pulses declares the size it
// pulses to (maxScale, around its pivot), so labels stay clear of it all through the pulse rather
// than a frame behind.
//
// KeepOut finds where such a label may stand instead: where it is when it overlaps no zone, else
// the nearest place just beside a zone that overlaps none and stays on the screen; nowhere (the
// label hides) when there is no such place near enough.
#include <glm/glm.hpp>

#include <limits>
#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Quad2D.h"

namespace Orvane {

class HudZone final : public engine::Behaviour {
  ORVANE_COMPONENT(HudZone)
 public:
  float margin = 6.0f;    // canvas units around the element kept clear too
  float maxScale = 1.0f;  // the largest scale the element's own animations give it (a counter's punch)

  void Reflect(engine::Visitor& v) override {
    v("margin", margin);
    v("maxScale", maxScale);
  }

  // Screen pixels; none before the element's first layout.
  std::optional<engine::Rect2D> ScreenRect() const;

  // The rectangles of every zone live now, screen pixels (out is cleared first).
  static void KeepOutRects(std::vector<engine::Rect2D>& out);
  // How far to move `label` (screen pixels) so that it overlaps none of `zones` and stays inside
  // `screen`: zero when it already does, the shortest such move beside a zone otherwise, none when
  // no such move is `maxMove` pixels long or shorter (a label far from its point misleads).
  static std::optional<glm::vec2> KeepOut(const engine::Rect2D& label, const std::vector<engine::Rect2D>& zones,
                                          const engine::Rect2D& screen,
                                          float maxMove = std::numeric_limits<float>::max());
  static bool Overlap(const engine::Rect2D& a, const engine::Rect2D& b);

  void OnEnable() override;
  void OnDisable() override;

 private:
  static inline std::vector<engine::Ref<HudZone>> live_;  // enabled in active objects; a destroyed one reads null
};

}  // namespace Orvane
