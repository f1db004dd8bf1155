#include "game/economy/HudZone.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

namespace Orvane {
namespace {

engine::Rect2D Moved(const engine::Rect2D& r, glm::vec2 by) { return {r.min + by, r.max + by}; }

bool Free(const engine::Rect2D& r, const std::vector<engine::Rect2D>& zones) {
  return std::none_of(zones.begin(), zones.end(), [&](const engine::Rect2D& z) { return HudZone::Overlap(r, z); });
}

// A label near the screen's edge may hang over it (its anchor is in the world); only its middle
// has to stay on the screen.
bool OnScreen(const engine::Rect2D& r, const engine::Rect2D& screen) {
  const glm::vec2 middle = (r.min + r.max) * 0.5f;
  return middle.x >= screen.min.x && middle.x <= screen.max.x && middle.y >= screen.min.y && middle.y <= screen.max.y;
}

// The four moves that put `r` just beside `zone`: left of it, right, above and below, a pixel
// clear (rounding never leaves the edges touching).
std::array<glm::vec2, 4> MovesBeside(const engine::Rect2D& r, const engine::Rect2D& zone) {
  constexpr float kGap = 1.0f;
  return {glm::vec2(zone.min.x - r.max.x - kGap, 0.0f), glm::vec2(zone.max.x - r.min.x + kGap, 0.0f),
          glm::vec2(0.0f, zone.min.y - r.max.y - kGap), glm::vec2(0.0f, zone.max.y - r.min.y + kGap)};
}

}  // namespace

std::optional<engine::Rect2D> HudZone::ScreenRect() const {
  const auto* rect = GetComponent<engine::RectTransform>();
  if (!rect || !rect->HasLayout()) return std::nullopt;
  engine::Rect2D bounds = rect->ScreenBounds();
  if (maxScale > 1.0f) {
    // The pivot stays put as the element scales: its layout rectangle at maxScale around it.
    const engine::Rect2D& r = rect->Rect();
    const glm::vec2 pivot = r.min + (r.max - r.min) * rect->pivot;
    const glm::vec2 at = rect->RectToScreen(pivot);
    const float k = maxScale * rect->CanvasScale();
    bounds.min = glm::min(bounds.min, at + (r.min - pivot) * k);
    bounds.max = glm::max(bounds.max, at + (r.max - pivot) * k);
  }
  const glm::vec2 grow(margin * rect->CanvasScale());
  return engine::Rect2D{bounds.min - grow, bounds.max + grow};
}

void HudZone::KeepOutRects(std::vector<engine::Rect2D>& out) {
  out.clear();
  std::erase_if(live_, [](const engine::Ref<HudZone>& z) { return !z; });
  for (const engine::Ref<HudZone>& zone : live_)
    if (std::optional<engine::Rect2D> r = zone->ScreenRect()) out.push_back(*r);
}

std::optional<glm::vec2> HudZone::KeepOut(const engine::Rect2D& label, const std::vector<engine::Rect2D>& zones,
                                          const engine::Rect2D& screen, float maxMove) {
  if (Free(label, zones)) return glm::vec2(0.0f);
  std::optional<glm::vec2> best;
  float bestLength = std::nextafter(maxMove, std::numeric_limits<float>::max());
  // Beside any zone, not only the overlapped ones: out of one zone of a stack, into the next, and
  // out past the last is one of these moves too.
  for (const engine::Rect2D& zone : zones)
    for (const glm::vec2 move : MovesBeside(label, zone)) {
      const float length = glm::length(move);
      if (length >= bestLength) continue;
      const engine::Rect2D moved = Moved(label, move);
      if (!OnScreen(moved, screen) || !Free(moved, zones)) continue;
      best = move;
      bestLength = length;
    }
  return best;
}

bool HudZone::Overlap(const engine::Rect2D& a, const engine::Rect2D& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

void HudZone::OnEnable() { live_.emplace_back(this); }

void HudZone::OnDisable() {
  std::erase_if(live_, [this](const engine::Ref<HudZone>& z) { return !z || z.Get() == this; });
}

}  // namespace Orvane

ORVANE_REGISTER_COMPONENT(Orvane::HudZone);
