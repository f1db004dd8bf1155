/*
 * Routes one pointer through press, drag and release to a single control. Press picks the target
 * and stores it in target_, Drag may swap it for a scroll view, and Release delivers the end and
 * clears it. Each event's delta and time are measured from last_ and sinceLast_, which the steps
 * share.
 */
#include "engine/ui/PointerRouter.h"

#include "engine/core/Object.h"
#include "engine/input/InputState.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerTarget.h"
#include "engine/ui/RectTransform.h"

namespace engine {

std::optional<std::size_t> PointerRouter::HitTest(const std::vector<UiElement>& elements, glm::vec2 screen) {
  // Runs from the last element to the first, as the top-most one comes last. The decrement inside
  // the test lets index 0 be visited without the unsigned index wrapping.
  for (std::size_t i = elements.size(); i-- > 0;)
    if (elements[i].IsRaycastTarget() && elements[i].Hit(screen)) return i;
  return std::nullopt;
}

Behaviour* PointerRouter::FindTarget(Object& from, bool scrollersOnly) {
  for (Object* o = &from; o; o = o->Parent()) {
    for (const auto& c : o->Components()) {
      auto* target = dynamic_cast<PointerTarget*>(c.get());
      auto* behaviour = dynamic_cast<Behaviour*>(c.get());
      if (!target || !behaviour || !behaviour->IsActiveAndEnabled() || c->IsDestroyed()) continue;
      if (scrollersOnly && !target->TakesOverDrags()) continue;
      if (target->AcceptsPointer()) return behaviour;
    }
    // Tested after the canvas object's own components, so a control on that object can still be
    // found.
    if (o->GetComponent<Canvas>()) break;
  }
  return nullptr;
}

PointerTarget* PointerRouter::Current() const { return dynamic_cast<PointerTarget*>(target_.Get()); }

void PointerRouter::Route(const InputState& input, const std::vector<UiElement>& elements, float deltaTime) {
  claimed_ = false;
  // Time adds up over frames without movement, so the next drag reports the whole pause and not
  // just one frame.
  sinceLast_ += deltaTime;
  if (input.PointerDown()) Press(input, elements);
  // The press frame is left out because Press has already set last_ to this position.
  if (input.PointerHeld() && !input.PointerDown() && input.PointerPosition() != last_)
    Drag(input.PointerPosition(), deltaTime);
  if (input.PointerUp()) Release(input.PointerPosition(), input.PointerCancelled());
}

void PointerRouter::Press(const InputState& input, const std::vector<UiElement>& elements) {
  target_.Reset();
  handedOver_ = false;
  press_ = last_ = input.PointerPosition();
  sinceLast_ = 0.0f;
  const auto hit = HitTest(elements, press_);
  if (!hit) return;
  const UiElement& e = elements[*hit];
  // An element that is not interactable still claims the press, so nothing behind it reacts, but
  // no control receives it.
  claimed_ = e.joystick == nullptr;
  if (!claimed_ || !e.interactable) return;
  target_ = FindTarget(*e.object, false);
  if (PointerTarget* t = Current()) t->OnPointerDown({press_, press_, {0.0f, 0.0f}, 0.0f});
}

void PointerRouter::HandOverToScroller(glm::vec2 position) {
  PointerTarget* t = Current();
  // The distance is taken from the press point, so slow drags count too: steps of 4 px pass the
  // threshold of 10 on the third.
  if (!t || !t->HandsOverDrags() || handedOver_ || glm::distance(position, press_) < kDragThreshold) return;
  Object* parent = target_->GetObject().Parent();
  Behaviour* scroller = parent ? FindTarget(*parent, true) : nullptr;
  if (!scroller) return;
  // Ends the press for the first control with inside false, so it is not told of a release over
  // itself.
  t->OnPointerUp({position, press_, position - last_, sinceLast_}, false);
  target_ = scroller;
  handedOver_ = true;
  if (PointerTarget* s = Current()) s->OnPointerDown({press_, press_, {0.0f, 0.0f}, 0.0f});
}

void PointerRouter::Drag(glm::vec2 position, float deltaTime) {
  if (!target_) return;
  HandOverToScroller(position);
  // Looks the target up again, since the handover may have just replaced it; the scroll view then
  // gets this same movement.
  if (PointerTarget* t = Current()) t->OnPointerDrag({position, press_, position - last_, sinceLast_});
  last_ = position;
  sinceLast_ = 0.0f;
}

void PointerRouter::Release(glm::vec2 position, bool cancelled) {
  PointerTarget* t = Current();
  if (t) {
    const auto* rect = target_->GetComponent<RectTransform>();
    const bool inside = !cancelled && rect && rect->ContainsScreenPoint(position);
    t->OnPointerUp({position, press_, position - last_, sinceLast_}, inside);
  }
  target_.Reset();
}

}  // namespace engine
