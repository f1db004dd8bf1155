/*
 * Moves the content by changing its anchoredPosition, whether the request comes from a drag, the
 * wheel, a scrollbar or the glide in Update. Layout runs only once per pass, so CurrentBounds adds
 * the movement since the last Refresh to the content's laid-out rect, and several moves between
 * passes still clamp correctly. Refresh ends each round by correcting the position, updating the
 * scrollbars and recording the anchoredPosition that the next layout will use. Before the first
 * Refresh there are no valid bounds.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"

namespace engine {

ORVANE_REGISTER_COMPONENT(ScrollRect);

void ScrollRect::Reflect(Visitor& v) {
  v("content", content);
  v("viewport", viewport);
  v("horizontal", horizontal);
  v("vertical", vertical);
  v("inertia", inertia);
  v("decelerationRate", decelerationRate);
  v("scrollSensitivity", scrollSensitivity);
  v("horizontalScrollbar", horizontalScrollbar);
  v("verticalScrollbar", verticalScrollbar);
}

void ScrollRect::Connect(Scrollbar* bar, int axis) {
  if (!bar) return;
  ScopedConnection link = bar->onValueChanged.Add([this, axis](float value) {
    // While SyncScrollbars writes to a bar, its value only echoes the content's position. Acting
    // on it would move the content and stop the glide.
    if (syncing_) return;
    glm::vec2 n = NormalizedPosition();
    n[axis] = value;
    SetNormalizedPosition(n);
  });
  (axis == 0 ? horizontalLink_ : verticalLink_) = std::move(link);
}

void ScrollRect::OnEnable() {
  Connect(horizontalScrollbar.Get(), 0);
  Connect(verticalScrollbar.Get(), 1);
}

// Besides dropping the scrollbar links, this ends a drag or glide so that neither resumes when the
// view is enabled again.
void ScrollRect::OnDisable() {
  horizontalLink_.Disconnect();
  verticalLink_.Disconnect();
  dragging_ = false;
  velocity_ = glm::vec2(0.0f);
}

RectTransform* ScrollRect::Viewport() const { return viewport ? viewport.Get() : GetComponent<RectTransform>(); }

ScrollRect::Bounds ScrollRect::CurrentBounds() const {
  Bounds b;
  const RectTransform* view = Viewport();
  if (!content || !view || !content->HasLayout() || !view->HasLayout() || !haveLast_) return b;
  b.valid = true;
  // The content's rect is from the last pass; moves made since then are added on.
  b.contentMin = content->Rect().min + (content->anchoredPosition - lastAnchored_);
  b.contentSize = content->Size();
  b.viewMin = view->Rect().min;
  b.viewSize = view->Size();
  return b;
}

// How far to move the content to bring it back in bounds: content smaller than the view sits at
// the top-left; larger content may not leave a gap at either end.
glm::vec2 ScrollRect::Overflow(const Bounds& b) const {
  // With y down, a positive fix moves content right or down. For a view from 0 to 400 and content
  // of size 1000 at -700, the content ends at 300, so the fix is 100 and it lands at -600.
  glm::vec2 fix(0.0f);
  for (int axis = 0; axis < 2; ++axis) {
    const float lo = b.contentMin[axis], size = b.contentSize[axis];
    const float viewLo = b.viewMin[axis], viewSize = b.viewSize[axis];
    if (size <= viewSize || lo > viewLo)
      fix[axis] = viewLo - lo;
    else if (lo + size < viewLo + viewSize)
      fix[axis] = viewLo + viewSize - (lo + size);
  }
  return fix;
}

glm::vec2 ScrollRect::NormalizedPosition() const {
  const Bounds b = CurrentBounds();
  if (!b.valid) return {0.0f, 1.0f};
  const glm::vec2 range = b.contentSize - b.viewSize;
  const float x = range.x > 0.0f ? (b.viewMin.x - b.contentMin.x) / range.x : 0.0f;
  // Flipped because canvas y runs down while 1 means the top. Content of 1000 in a view of 400 has
  // a range of 600; scrolled down by 150 it gives 1 - 150/600 = 0.75. With no range the result is
  // the top.
  const float y = range.y > 0.0f ? 1.0f - (b.viewMin.y - b.contentMin.y) / range.y : 1.0f;
  return glm::clamp(glm::vec2(x, y), 0.0f, 1.0f);
}

// The inverse of NormalizedPosition; for the same sizes, y = 0.75 puts the content's top 150 above
// the view's. It ignores the horizontal and vertical switches, stops the glide, and does nothing
// until bounds are valid.
void ScrollRect::SetNormalizedPosition(glm::vec2 n) {
  const Bounds b = CurrentBounds();
  if (!b.valid) return;
  n = glm::clamp(n, 0.0f, 1.0f);
  const glm::vec2 range = glm::max(b.contentSize - b.viewSize, glm::vec2(0.0f));
  const glm::vec2 wantedMin(b.viewMin.x - n.x * range.x, b.viewMin.y - (1.0f - n.y) * range.y);
  content->anchoredPosition += wantedMin - b.contentMin;
  velocity_ = glm::vec2(0.0f);
}

void ScrollRect::SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({NormalizedPosition().x, y}); }

void ScrollRect::MoveContent(glm::vec2 delta) {
  if (!content) return;
  if (!horizontal) delta.x = 0.0f;
  if (!vertical) delta.y = 0.0f;
  content->anchoredPosition += delta;
  // Read after the move, so the new anchoredPosition is already counted in the overflow.
  const Bounds b = CurrentBounds();
  if (b.valid) content->anchoredPosition += Overflow(b);
}

void ScrollRect::Scroll(glm::vec2 wheel) { MoveContent(glm::vec2(-wheel.x, wheel.y) * scrollSensitivity); }

void ScrollRect::OnPointerDown(const PointerEvent&) {
  velocity_ = glm::vec2(0.0f);
  dragging_ = DragsContent() && content;
  if (dragging_) dragStartContent_ = content->anchoredPosition;
}

void ScrollRect::OnPointerDrag(const PointerEvent& e) {
  if (!dragging_ || !content) return;
  const RectTransform* view = Viewport();
  const float scale = view && view->CanvasScale() > 0.0f ? view->CanvasScale() : 1.0f;
  const glm::vec2 before = content->anchoredPosition;
  // Measured from the press, not from the last event: after being pulled past a bound, the pointer
  // must come back the same distance before the content follows. Dividing by the scale turns
  // screen pixels into canvas units, so 100 pixels at scale 2 move 50.
  glm::vec2 target = dragStartContent_ + (e.position - e.pressPosition) / scale;
  MoveContent(target - before);
  // Uses the distance really moved after clamping, so pushing against a bound lowers the speed.
  // Averaging smooths jitter: from rest, 10 units in 0.02 s is 500 per second and is stored as
  // 250.
  if (e.deltaTime > 0.0f) velocity_ = glm::mix(velocity_, (content->anchoredPosition - before) / e.deltaTime, 0.5f);
}

void ScrollRect::OnPointerUp(const PointerEvent&, bool) {
  dragging_ = false;
  if (!inertia) velocity_ = glm::vec2(0.0f);
}

void ScrollRect::Update() {
  if (dragging_ || !content || glm::length(velocity_) < 1.0f) return;
  const float dt = Time::unscaledDeltaTime();
  const glm::vec2 before = content->anchoredPosition;
  MoveContent(velocity_ * dt);
  const glm::vec2 moved = content->anchoredPosition - before;
  // An axis stopped by a bound loses its speed.
  for (int axis = 0; axis < 2; ++axis)
    if (std::abs(moved[axis]) < std::abs(velocity_[axis] * dt) * 0.5f) velocity_[axis] = 0.0f;
  // The power makes the slowdown independent of frame rate. At 0.135, a speed of 1000 falls to
  // about 367 after half a second and 135 after one.
  velocity_ *= std::pow(decelerationRate, dt);
}

void ScrollRect::SyncScrollbars(const Bounds& b) {
  syncing_ = true;
  const glm::vec2 n = NormalizedPosition();
  // A view of 400 over content of 1000 gives a handle share of 0.4. The small floor avoids
  // dividing by zero for empty content.
  const glm::vec2 share = glm::clamp(b.viewSize / glm::max(b.contentSize, glm::vec2(1e-3f)), 0.0f, 1.0f);
  if (horizontalScrollbar) horizontalScrollbar->SetValueWithoutNotify(n.x), horizontalScrollbar->size = share.x;
  if (verticalScrollbar) verticalScrollbar->SetValueWithoutNotify(n.y), verticalScrollbar->size = share.y;
  syncing_ = false;
}

void ScrollRect::Refresh() {
  if (!content) return;
  const Bounds b = CurrentBounds();
  if (b.valid) {
    content->anchoredPosition += Overflow(b);
    SyncScrollbars(CurrentBounds());
  }
  // Recorded after the correction, since the layout that follows uses the corrected position.
  // Recording it earlier would make CurrentBounds count the correction twice.
  lastAnchored_ = content->anchoredPosition;
  haveLast_ = true;
}

}  // namespace engine
