/*
 * Turns each pointer sample into a scene position as it arrives. Update goes through the shared
 * routing helpers to the three Input handlers, which store the result of WorldPoint and the times
 * in static fields, then raise their event. Awake claims the single instance, and Start fetches
 * the camera WorldPoint needs.
 */
#include "game/utils/TouchInput3D.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Physics.h"
#include "game/utils/TouchGestureRouting.h"

namespace KobResources::KobUtils {
namespace {
float Now() { return static_cast<float>(engine::Time::time()); }
}  // namespace

void TouchInput3D::Awake() {
  if (instance && instance.Get() != this) {
    engine::Destroy(&GetObject());
    return;
  }
  instance = this;
  if (dontDestroyOnLoad) engine::World::Current().Scenes().DontDestroyOnLoad(GetObject());
}

// Looked up once, not per sample, so a later change of main camera is not followed here.
void TouchInput3D::Start() { mainCamera = engine::Camera::Main(); }

void TouchInput3D::Update() { RouteFrame(*this, engine::Input()); }
void TouchInput3D::TouchUpdate() { RouteTouch(*this, engine::Input(), inputStarted); }
void TouchInput3D::MouseUpdate() { RouteMouse(*this, engine::Input(), inputStarted); }

glm::vec3 TouchInput3D::WorldPoint(glm::vec2 screen) const {
  const engine::Camera* camera = mainCamera.Get();
  // The same value as a miss, so callers cannot tell either case from a real hit at the world
  // origin.
  if (!camera) return glm::vec3(0.0f);
  if (useOffset3D) {
    const engine::ScreenSize& s = engine::Screen();
    // The offset is scaled to pixels: 0.1 in y on a screen 1080 high shifts the ray's screen point
    // by 108.
    screen += touch3DOffset * glm::vec2(static_cast<float>(s.width), static_cast<float>(s.height));
  }
  const engine::Ray ray = camera->ScreenPointToRay(screen);
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(ray.origin, ray.direction, rayDistance, hit, layerMask3D.value)) return glm::vec3(0.0f);
  return hit.point;
}

void TouchInput3D::InputStarted(glm::vec2 p) {
  inputStarted = true;
  // One ray serves both fields, so a gesture starts with them equal.
  startPosition3D = runtimePosition3D = WorldPoint(p);
  inputStartTime = Now();
  OnInputStart.Raise();
}

void TouchInput3D::InputRuntime(glm::vec2 p) {
  inputDuration = Now() - inputStartTime;
  runtimePosition3D = WorldPoint(p);
  OnInputMoved.Raise();
}

void TouchInput3D::InputEnded(glm::vec2 p) {
  inputEndTime = Now();
  inputDuration = inputEndTime - inputStartTime;
  // The release point gets its own ray; runtimePosition3D keeps the last moved point.
  endPosition3D = WorldPoint(p);
  inputStarted = false;
  OnInputEnd.Raise();
}

ORVANE_REGISTER_COMPONENT(TouchInput3D);

}  // namespace KobResources::KobUtils
