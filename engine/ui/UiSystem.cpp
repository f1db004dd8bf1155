#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/data/ContentLibrary.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace engine {

UiSystem::UiSystem(World& world) : world_(world), input_(world.GetSubsystem<InputSystem>()) { InstallInputHooks(); }

UiSystem::~UiSystem() {
  // Both hooks capture this, so they are cleared before the input system could call into a
  // destroyed object.
  input_.SetCanvasToScreen({});
  input_.SetFindElement({});
}

void UiSystem::InstallInputHooks() {
  input_.SetCanvasToScreen([this](glm::vec2 p) { return CanvasToScreen(p); });
  input_.SetFindElement([this](std::string_view name) -> std::optional<glm::vec2> {
    Refresh();  // a script may ask before the first pass of its frame
    const RectTransform* rect = FindElement(name);
    if (!rect) return std::nullopt;
    // The centre is taken in the rect's own space, mapped to screen pixels, then divided by the
    // canvas scale.
    return ScreenToCanvas(rect->RectToScreen((rect->Rect().min + rect->Rect().max) * 0.5f));
  });
}

bool UiSystem::LoadResources(const UiResourcePaths& paths) { return resources_->Load(paths); }

void UiSystem::UseResources(std::shared_ptr<UiResources> resources) {
  // A null argument leaves the current resources in place, so resources_ can be dereferenced
  // without a check.
  if (resources) resources_ = std::move(resources);
}

void UiSystem::EnsureResources() {
  // Loaded means a load was tried, not that it worked, so a missing file is not looked for again
  // on each pass.
  if (resources_->Loaded()) return;
  const ContentLibrary* library = ContentLibrary::Current();
  resources_->Load(UiResourcePaths::InContent(library ? library->Dir() : "content"));
}

const UiResources& UiSystem::Resources() {
  EnsureResources();
  return *resources_;
}

void UiSystem::Add(Canvas& canvas) {
  for (const Ref<Canvas>& c : canvases_)
    if (c.Get() == &canvas) return;
  canvases_.emplace_back(&canvas);
}

void UiSystem::Remove(Canvas& canvas) {
  std::erase_if(canvases_, [&](const Ref<Canvas>& c) { return !c || c.Get() == &canvas; });
}

glm::vec2 UiSystem::ScreenSize() const {
  const engine::ScreenSize& s = input_.Screen();
  return {static_cast<float>(s.width), static_cast<float>(s.height)};
}

// Only the width counts: a screen 540 pixels wide gives 0.5, so canvas point (200, 100) lands on
// pixel (100, 50).
float UiSystem::CanvasScale() const { return ScreenSize().x / kReferenceWidth; }

void UiSystem::SortCanvases() {
  std::erase_if(canvases_, [](const Ref<Canvas>& c) { return !c; });
  sorted_.clear();
  for (const Ref<Canvas>& c : canvases_)
    if (c->IsActiveAndEnabled()) sorted_.push_back(c.Get());
  // An insertion sort: stable like std::stable_sort, but it needs no buffer, so a frame does not
  // allocate; a world has a handful of canvases.
  for (std::size_t i = 1; i < sorted_.size(); ++i) {
    Canvas* c = sorted_[i];
    std::size_t j = i;
    for (; j > 0 && c->sortOrder < sorted_[j - 1]->sortOrder; --j) sorted_[j] = sorted_[j - 1];
    sorted_[j] = c;
  }
}

void UiSystem::Refresh() {
  // Fonts and sprites load with the first canvas, so a world without UI never asks for them.
  if (!canvases_.empty()) EnsureResources();
  SortCanvases();
  tree_.Build(sorted_, ScreenSize(), *resources_);
}

RectTransform* UiSystem::FindElement(std::string_view name) const {
  // Active state is checked again because an object may have been switched off since the list was
  // built. With duplicate names, the first active one in drawing order wins.
  for (const UiElement& e : tree_.Elements())
    if (e.object->Name() == name && e.object->ActiveInHierarchy()) return e.rect;
  return nullptr;
}

const UiElement* UiSystem::ElementAt(glm::vec2 screen) const {
  const auto hit = PointerRouter::HitTest(tree_.Elements(), screen);
  return hit ? &tree_.Elements()[*hit] : nullptr;
}

void UiSystem::StepJoysticks() {
  for (const UiElement& e : tree_.Elements())
    if (e.joystick && e.joystick->IsActiveAndEnabled())
      e.joystick->Step(input_.State(), router_.ClaimedThisFrame(), *e.rect);
}

void UiSystem::RouteWheel() {
  const InputState& in = input_.State();
  if (in.MouseWheelDelta() == glm::vec2(0.0f)) return;
  const UiElement* e = ElementAt(in.MousePosition());
  Behaviour* target = e ? PointerRouter::FindTarget(*e->object, true) : nullptr;
  // The cast gives null both for no target and for a target that is not a scroll view, so the
  // wheel does nothing in either case.
  if (auto* scroll = dynamic_cast<ScrollRect*>(target)) scroll->Scroll(in.MouseWheelDelta());
}

void UiSystem::Input() {
  Refresh();
  // Routing comes before StepJoysticks, which reads the claim this call settles.
  router_.Route(input_.State(), tree_.Elements(), world_.Clock().unscaledDeltaTime);
  RouteWheel();
  StepJoysticks();
}

// In a window the render system raises its overlay before this phase reaches us, and Draw has
// laid out then; only a frame that drew nothing (headless) needs the pass here.
void UiSystem::Render() {
  if (drawnFrame_ != world_.Clock().frameCount) Refresh();
}

void UiSystem::EndFrame() {
  // Objects destroyed this frame may have been listed; never keep raw pointers across frames.
  std::erase_if(canvases_, [](const Ref<Canvas>& c) { return !c; });
}

const std::vector<Quad2D>& UiSystem::BuildQuads() {
  quads_.clear();
  // The quads go into a reused member, so the returned reference shows new contents after the next
  // call.
  painter_.Paint(tree_.Elements(), *resources_, quads_);
  return quads_;
}

void UiSystem::Draw(Renderer& renderer) {
  Refresh();
  // Recorded so that Render, later in the same frame, skips a second layout.
  drawnFrame_ = world_.Clock().frameCount;
  resources_->Upload(renderer);
  for (const Quad2D& q : BuildQuads()) renderer.Submit2D(q);
}

void UiSystem::DrawOn(Event<Renderer&>& overlay) {
  overlay_ = overlay.Add([this](Renderer& renderer) { Draw(renderer); });
}

}  // namespace engine
