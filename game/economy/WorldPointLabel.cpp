#include "game/economy/WorldPointLabel.h"

#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Orvane {

void WorldPointLabel::LateUpdate() {
  const engine::Object* anchor = target ? target.Get() : GetObject().Parent();
  engine::Camera* camera = engine::Camera::Main();
  auto* rect = GetComponent<engine::RectTransform>();
  if (!anchor || !camera || !rect) return;
  const glm::vec3 screen = camera->WorldToScreenPoint(anchor->GetTransform().Position() + worldOffset);
  const bool visible = screen.z > 0.0f;
  if (visible != shown_) ShowParts(visible);
  if (visible) rect->SetScreenPosition({screen.x, screen.y});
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
