/*
 * Flattens the object trees of the given canvases into one list of elements. Build resets the list
 * and, for each canvas, sets the scale and rect that Visit reads from members before it starts at
 * the canvas's object. What varies down the tree travels in State, passed by value, so a change
 * made at one object reaches its descendants but not its siblings. The order inside Visit matters:
 * an object's rect is placed before its text and clipping use it, and its layout group runs before
 * its children are placed.
 */
#include "engine/ui/UiTree.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiParticles.h"

namespace engine {
namespace {

// The UI components of one object, found with one cast per component.
struct Parts {
  Canvas* canvas = nullptr;
  RectTransform* rect = nullptr;
  CanvasGroup* group = nullptr;
  Image* image = nullptr;
  Text* text = nullptr;
  Button* button = nullptr;
  Slider* slider = nullptr;
  Scrollbar* scrollbar = nullptr;
  ScrollRect* scroll = nullptr;
  HorizontalLayoutGroup* layout = nullptr;
  Joystick* joystick = nullptr;
  UiParticles* particles = nullptr;
};

// The static_cast is unchecked, so PartKind must name the component's real type. The first enabled
// component of a kind wins; a disabled one leaves the slot to a later one.
template <class T>
void Take(Component& c, T*& slot) {
  auto& b = static_cast<T&>(c);
  if (!slot && b.Enabled()) slot = &b;
}

Parts Collect(const Object& object) {
  Parts p;
  for (const auto& c : object.Components()) {
    auto* part = dynamic_cast<UiPart*>(c.get());
    if (!part || c->IsDestroyed()) continue;
    switch (part->PartKind()) {
      case UiPartKind::Canvas:
        Take(*c, p.canvas);
        break;
      case UiPartKind::Rect:
        // Unlike the other parts, a rect counts even when disabled.
        p.rect = p.rect ? p.rect : static_cast<RectTransform*>(c.get());
        break;
      case UiPartKind::CanvasGroup:
        Take(*c, p.group);
        break;
      case UiPartKind::Image:
        Take(*c, p.image);
        break;
      case UiPartKind::Text:
        Take(*c, p.text);
        break;
      case UiPartKind::Button:
        Take(*c, p.button);
        break;
      case UiPartKind::Slider:
        Take(*c, p.slider);
        break;
      case UiPartKind::Scrollbar:
        Take(*c, p.scrollbar);
        break;
      case UiPartKind::ScrollRect:
        Take(*c, p.scroll);
        break;
      case UiPartKind::LayoutGroup:
        Take(*c, p.layout);
        break;
      case UiPartKind::Joystick:
        Take(*c, p.joystick);
        break;
      case UiPartKind::Particles:
        Take(*c, p.particles);
        break;
    }
  }
  return p;
}

// Rects that do not overlap give min above max: x ranges 0..10 and 20..30 become min 20, max 10.
// Further intersections keep it inverted, since min only grows and max only shrinks.
Rect2D Intersect(const Rect2D& a, const Rect2D& b) { return {glm::max(a.min, b.min), glm::min(a.max, b.max)}; }

}  // namespace

void UiTree::Build(std::span<Canvas* const> canvases, glm::vec2 screen, const UiResources& resources) {
  elements_.clear();
  resources_ = &resources;
  textLayouts_ = 0;
  for (Canvas* canvas : canvases) {
    canvas->SetScreen(screen);
    canvas_ = canvas;
    scale_ = canvas->Scale();
    canvasRect_ = canvas->RectFor(screen);
    State root;
    root.rect = canvasRect_;
    Visit(canvas->GetObject(), root, true);
  }
}

void UiTree::Visit(Object& object, State s, bool root) {
  const Parts p = Collect(object);
  if (!root && p.canvas) return;  // a canvas of its own, drawn in its own sort order
  if (p.rect) {
    if (root)
      p.rect->ApplyRoot(canvasRect_, scale_);
    else
      p.rect->Apply(s.rect, s.matrix, scale_);
  }
  if (p.group) {
    // A group at 0.5 under a parent at 0.5 gives 0.25, or 0.5 if it ignores parent groups.
    // Ignoring them drops only what was inherited: the group's own false flags still hold.
    s.alpha = p.group->ignoreParentGroups ? p.group->alpha : s.alpha * p.group->alpha;
    s.interactable = (p.group->ignoreParentGroups || s.interactable) && p.group->interactable;
    s.blocksRaycasts = (p.group->ignoreParentGroups || s.blocksRaycasts) && p.group->blocksRaycasts;
  }
  if (p.button) p.button->Refresh(s.interactable);
  if (p.slider) p.slider->Refresh(s.interactable);
  if (p.scrollbar) p.scrollbar->Refresh(s.interactable);
  if (p.rect && p.text) {
    const bool fit = p.text->fitHeight;
    if (p.text->Refresh(*resources_, p.rect->Size())) ++textLayouts_;
    // Only the difference is added to sizeDelta: a height of 40 with a preferred 55 adds 15. The
    // second Apply brings the rect up to date before it is listed and handed to the children.
    if (fit && p.rect->Size().y != p.text->PreferredSize().y) {
      p.rect->sizeDelta.y += p.text->PreferredSize().y - p.rect->Size().y;
      p.rect->Apply(s.rect, s.matrix, scale_);
    }
  }
  // The viewport lies below its scroll view, so clipping starts only here; a scrollbar beside the
  // viewport stays unclipped by it.
  if (p.rect && p.rect == s.clipAt) {
    s.clip = s.clip ? Intersect(*s.clip, p.rect->ScreenBounds()) : p.rect->ScreenBounds();
    s.clipAt = nullptr;
  }
  // An object without a rect lists no element, and its children are placed against the nearest
  // rect above.
  if (p.rect) {
    s.rect = p.rect->Rect();
    s.matrix = p.rect->CanvasMatrix();
    elements_.push_back(
        {&object, p.rect, canvas_, p.image, p.text, p.joystick, s.alpha, s.interactable, s.blocksRaycasts, s.clip});
    elements_.back().particles = p.particles;
  }
  if (p.scroll) {
    p.scroll->Refresh();
    RectTransform* view = p.scroll->Viewport();
    // When the scroll view is its own viewport, its element is already listed, so the new clip
    // affects only its descendants.
    if (view && view == p.rect)
      s.clip = s.clip ? Intersect(*s.clip, view->ScreenBounds()) : view->ScreenBounds();
    else
      s.clipAt = view;
  }
  if (p.layout && p.rect) p.layout->Arrange(p.rect->Rect());
  for (const auto& child : object.Children())
    if (child->ActiveSelf() && !child->IsDestroyed()) Visit(*child, s, false);
}

}  // namespace engine
