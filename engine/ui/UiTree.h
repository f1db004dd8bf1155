#pragma once
// One UI pass: walks every canvas top-down (lowest sortOrder first, parents before children,
// siblings in order), places every rect, lets controls and layout groups arrange their children,
// lays out labels that changed, and lists the visible elements in drawing order. Later in the
// list is drawn later, so it is on top and takes presses first.
#include <glm/glm.hpp>
#include <optional>
#include <span>
#include <vector>

#include "engine/render/Quad2D.h"
#include "engine/ui/UiElement.h"

namespace engine {

class Canvas;
class Object;
class RectTransform;
class UiResources;

class UiTree {
 public:
  void Build(std::span<Canvas* const> canvases, glm::vec2 screen, const UiResources& resources);
  const std::vector<UiElement>& Elements() const { return elements_; }
  int TextLayoutsLastPass() const { return textLayouts_; }

 private:
  struct State {
    Rect2D rect;
    glm::mat3 matrix{1.0f};
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    std::optional<Rect2D> clip;
    const RectTransform* clipAt = nullptr;  // a scroll view's viewport below: clip from there on
  };
  void Visit(Object& object, State state, bool root);

  std::vector<UiElement> elements_;
  const UiResources* resources_ = nullptr;
  Canvas* canvas_ = nullptr;
  Rect2D canvasRect_;
  float scale_ = 1.0f;
  int textLayouts_ = 0;
};

}  // namespace engine
