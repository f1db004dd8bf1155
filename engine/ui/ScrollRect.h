#pragma once
// A scroll view: moves its content (through the content's anchoredPosition) inside its viewport
// when dragged, keeps it within bounds, and lets it glide on after a release (inertia, slowed by
// decelerationRate per second). Everything below the scroll view is clipped to the viewport. A
// press that starts on a button inside the view becomes a scroll once it moves far enough.
// Normalised positions: (0, 1) is the top-left end of the content.
#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerTarget.h"
#include "engine/ui/UiPart.h"

namespace engine {

class RectTransform;
class Scrollbar;

class ScrollRect : public Behaviour, public PointerTarget, public UiPart {
  ORVANE_COMPONENT(ScrollRect)

 public:
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // empty: the scroll view's own rect
  bool horizontal = false;
  bool vertical = true;
  bool inertia = true;
  float decelerationRate = 0.135f;  // share of the speed left after one second
  float scrollSensitivity = 60.0f;  // canvas units per mouse wheel step
  Ref<Scrollbar> horizontalScrollbar;
  Ref<Scrollbar> verticalScrollbar;

  void Reflect(Visitor& v) override;
  UiPartKind PartKind() const override { return UiPartKind::ScrollRect; }
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  glm::vec2 NormalizedPosition() const;
  void SetNormalizedPosition(glm::vec2 n);
  void SetVerticalNormalizedPosition(float y);
  glm::vec2 Velocity() const { return velocity_; }  // canvas units per second
  bool Dragging() const { return dragging_; }
  void Scroll(glm::vec2 wheel);  // wheel steps, y away from the user scrolls up

  bool TakesOverDrags() const override { return true; }
  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerDrag(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e, bool inside) override;

  // Engine, once per pass before the content is laid out: bounds, scrollbars.
  void Refresh();
  RectTransform* Viewport() const;

 protected:
  // Whether dragging the content scrolls; a view scrolled only by its scrollbar says no.
  virtual bool DragsContent() const { return true; }

 private:
  struct Bounds {
    bool valid = false;
    glm::vec2 contentMin{0.0f}, contentSize{0.0f}, viewMin{0.0f}, viewSize{0.0f};
  };
  Bounds CurrentBounds() const;
  glm::vec2 Overflow(const Bounds& b) const;
  void MoveContent(glm::vec2 delta);
  void SyncScrollbars(const Bounds& b);
  void Connect(Scrollbar* bar, int axis);

  bool dragging_ = false;
  glm::vec2 velocity_{0.0f};
  glm::vec2 dragStartContent_{0.0f};
  glm::vec2 lastAnchored_{0.0f};  // content's anchoredPosition when its rect was last computed
  bool haveLast_ = false;
  bool syncing_ = false;
  ScopedConnection horizontalLink_, verticalLink_;
};

}  // namespace engine
