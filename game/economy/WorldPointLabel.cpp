#include "game/economy/WorldPointLabel.h"

#include <optional>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/economy/HudZone.h"

namespace Orvane {

void WorldPointLabel::LateUpdate() {
  const engine::Object* anchor = target ? target.Get() : GetObject().Parent();
  engine::Camera* camera = engine::Camera::Main();
  auto* rect = GetComponent<engine::RectTransform>();
  if (!anchor || !camera || !rect) return;
  const glm::vec3 screen = camera->WorldToScreenPoint(anchor->GetTransform().Position() + worldOffset);
  const bool visible = screen.z > 0.0f && Place(*rect, {screen.x, screen.y}, camera->ScreenSize());
  if (visible != shown_) ShowParts(visible);
}

// The pivot goes to `at`, then as little aside as takes the label out of the HUD's rectangles;
// false when no clear place is near.
bool WorldPointLabel::Place(engine::RectTransform& rect, glm::vec2 at, glm::vec2 screenSize) const {
  rect.SetScreenPosition(at);
  if (!avoidHud || !rect.HasLayout()) return true;  // laid out at the end of its first frame
  static std::vector<engine::Rect2D> zones;         // scratch, main thread only: no allocation per frame
  HudZone::KeepOutRects(zones);
  const std::optional<glm::vec2> move =
      HudZone::KeepOut(rect.ScreenBounds(), zones, {glm::vec2(0.0f), screenSize}, maxAside * rect.CanvasScale());
  if (move && *move != glm::vec2(0.0f)) rect.SetScreenPosition(at + *move);
  return move.has_value();
}

// The panel behind the text goes too: left where it was (at the canvas corner before the first
// sighting) it would show as an empty box.
void WorldPointLabel::ShowParts(bool shown) {
  shown_ = shown;
  std::vector<engine::Text*> texts;
  GetObject().GetComponentsInChildren(texts, true);
  for (engine::Text* t : texts) t->SetEnabled(shown);
  std::vector<engine::Image*> images;
  GetObject().GetComponentsInChildren(images, true);
  for (engine::Image* i : images) i->SetEnabled(shown);
}

ORVANE_REGISTER_COMPONENT(WorldPointLabel);

}  // namespace Orvane
