#include "game/flow/ScreenIndicator.h"

#include <cmath>
#include <optional>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/HudZone.h"

namespace Orvane {
namespace {

engine::Canvas* AncestorCanvas(engine::Object& from) {
  for (engine::Object* o = &from; o; o = o->Parent())
    if (auto* found = o->GetComponent<engine::Canvas>()) return found;
  return nullptr;
}

// The angle (degrees, the UI's z rotation) that turns an element's up (screen -y) along `dir`.
float UpTowards(glm::vec2 dir) { return glm::degrees(std::atan2(-dir.x, -dir.y)); }

}  // namespace

bool ScreenIndicator::OnAwake() {
  if (!SingletonBase::OnAwake()) return false;
  canvas = engine::Ref<engine::Canvas>(AncestorCanvas(GetObject()));
  mainCamera = engine::Ref<engine::Camera>(engine::Camera::Main());
  child = engine::Ref<engine::Object>(GetObject().GetChild(0));
  Show(false);
  return true;
}

void ScreenIndicator::SetActive(bool shown) {
  if (ScreenIndicator* live = Instance()) live->Show(shown);
}

void ScreenIndicator::Position(glm::vec3 worldPosition) {
  ScreenIndicator* live = Instance();
  if (!live) return;
  live->Show(true);
  live->currentTarget = {};
  live->currentPosition = worldPosition;
}

void ScreenIndicator::Position(engine::Object& target) {
  ScreenIndicator* live = Instance();
  if (!live) return;
  live->Show(true);
  live->currentTarget = engine::Ref<engine::Object>(&target);
}

void ScreenIndicator::Show(bool shown) {
  mustShow = shown;
  if (child) child->SetActive(shown);
}

void ScreenIndicator::LateUpdate() { Refresh(); }

void ScreenIndicator::Refresh() {
  if (mustShow) Follow();
}

void ScreenIndicator::Follow() {
  if (currentTarget) currentPosition = currentTarget->GetTransform().Position();
  engine::Camera* camera = mainCamera ? mainCamera.Get() : engine::Camera::Main();
  auto* rect = GetComponent<engine::RectTransform>();
  engine::Object* parent = GetObject().Parent();
  auto* parentRect = parent ? parent->GetComponent<engine::RectTransform>() : nullptr;
  if (!camera || !canvas || !rect || !parentRect || !rect->HasLayout()) return;
  const glm::vec3 screen = camera->WorldToScreenPoint(currentPosition);
  if (!std::isfinite(screen.x) || !std::isfinite(screen.y)) return;  // exactly in the camera's plane

  canvasHalfSizeWorld = canvas->Size() * canvas->Scale() * 0.5f * percentToBorder;
  const glm::vec2 half = canvasHalfSizeWorld;
  const glm::vec2 p = parentRect->RectToScreen((parentRect->Rect().min + parentRect->Rect().max) * 0.5f);
  const glm::vec2 d = glm::vec2(screen) - p;
  const bool outside = d.x < -half.x || d.x > half.x || d.y < -half.y || d.y > half.y;
  if (!outside) {
    if (child && child->ActiveSelf()) child->SetActive(false);
    return;
  }
  const float s = screen.z < 0.0f ? -1.0f : 1.0f;  // behind the camera the projection is mirrored
  const std::optional<glm::vec2> at = Place(*rect, p, p + s * glm::clamp(d, -half, half), camera->ScreenSize());
  if (child && child->ActiveSelf() != at.has_value()) child->SetActive(at.has_value());
}

// Puts the arrow at `at` on the border, turned from there towards the middle `p`, then as little
// aside as takes it out of the HUD's rectangles; none when no clear place is near.
std::optional<glm::vec2> ScreenIndicator::Place(engine::RectTransform& rect, glm::vec2 p, glm::vec2 at,
                                                glm::vec2 screenSize) {
  auto put = [&](glm::vec2 where) {
    GetTransform().SetLocalEulerAngles({0.0f, 0.0f, UpTowards(p - where)});
    rect.SetScreenPosition(where);
  };
  static std::vector<engine::Rect2D> zones;  // scratch, main thread only: no allocation per frame
  HudZone::KeepOutRects(zones);
  // Turned the new way at its new place the arrow's bounds change: a few passes settle it.
  constexpr int kPasses = 3;
  for (int pass = 0; pass < kPasses; ++pass) {
    put(at);
    const std::optional<glm::vec2> move = HudZone::KeepOut(rect.ScreenBounds(), zones, {glm::vec2(0.0f), screenSize});
    if (!move) return std::nullopt;
    if (*move == glm::vec2(0.0f)) return at;
    at += *move;
  }
  put(at);
  return HudZone::KeepOut(rect.ScreenBounds(), zones, {glm::vec2(0.0f), screenSize}) == glm::vec2(0.0f)
             ? std::optional<glm::vec2>(at)
             : std::nullopt;
}

}  // namespace Orvane

ORVANE_REGISTER_COMPONENT(Orvane::ScreenIndicator);
