#pragma once
// One element of a canvas as the last UI pass found it, in drawing order: what it shows, and what
// the canvas groups and scroll views above it make of it.
#include <optional>

#include "engine/render/Quad2D.h"

namespace engine {

class Canvas;
class Image;
class Joystick;
class Object;
class RectTransform;
class Text;
class UiParticles;

struct UiElement {
  Object* object = nullptr;
  RectTransform* rect = nullptr;
  Canvas* canvas = nullptr;
  Image* image = nullptr;
  Text* text = nullptr;
  Joystick* joystick = nullptr;
  float alpha = 1.0f;          // canvas groups' alphas multiplied
  bool interactable = true;    // every canvas group above allows it
  bool blocksRaycasts = true;  // every canvas group above lets presses land here
  std::optional<Rect2D> clip;  // screen pixels; set inside scroll views
  UiParticles* particles = nullptr;

  bool IsRaycastTarget() const;
  bool Hit(glm::vec2 screen) const;
};

}  // namespace engine
