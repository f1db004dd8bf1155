#pragma once
// Keeps a screen label over a point of the world: each late update the element's pivot is moved
// to where the main camera sees its target (plus an offset, world units), then out of the HUD's
// keep-out rectangles (HudZone) to the nearest clear place. Behind the camera, or with no clear
// place within maxAside, the label's texts and images are switched off. Price labels of pay areas, passengers'
// name tags and the goal marker stand on it.
#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class RectTransform;
}  // namespace engine

namespace Orvane {

class WorldPointLabel : public engine::Behaviour {
  ORVANE_COMPONENT(WorldPointLabel)
 public:
  engine::Ref<engine::Object> target;  // null: the object's parent
  glm::vec3 worldOffset{0.0f, 1.0f, 0.0f};
  bool avoidHud = true;     // keep out of the HUD's rectangles
  float maxAside = 200.0f;  // canvas units the label may stand aside from its point; farther, it hides

  void Reflect(engine::Visitor& v) override {
    v("target", target);
    v("worldOffset", worldOffset);
    v("avoidHud", avoidHud);
    v("maxAside", maxAside);
  }

  bool Shown() const { return shown_; }

  void LateUpdate() override;

 private:
  bool Place(engine::RectTransform& rect, glm::vec2 at, glm::vec2 screenSize) const;
  void ShowParts(bool shown);
  bool shown_ = true;
};

}  // namespace Orvane
