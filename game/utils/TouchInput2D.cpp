/*
 * Tracks one gesture at a time. Each frame Update picks TouchUpdate or MouseUpdate, whose routing
 * helper checks inputStarted and calls InputStarted, InputRuntime or InputEnded. Those fill the
 * static fields before raising their event, since the events carry no arguments and listeners read
 * the fields instead.
 */
#include "game/utils/TouchInput2D.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "game/utils/TouchGestureRouting.h"

namespace KobResources::KobUtils {
namespace {
// Pixel 960 on a screen 1920 wide gives 0.5.
glm::vec2 Normalized(glm::vec2 raw) {
  const engine::ScreenSize& s = engine::Screen();
  return {raw.x / static_cast<float>(s.width), raw.y / static_cast<float>(s.height)};
}
float Now() { return static_cast<float>(engine::Time::time()); }
}  // namespace

// Recomputed from the raw pixels on each call, so the fraction follows a screen size that changed
// after the position was stored.
glm::vec2 TouchInput2D::GetStartPositionNormalized() { return startPositionNormalized = Normalized(startPositionRaw); }
glm::vec2 TouchInput2D::GetRuntimePositionNormalized() {
  return runtimePositionNormalized = Normalized(runtimePositionRaw);
}
glm::vec2 TouchInput2D::GetEndPositionNormalized() { return endPositionNormalized = Normalized(endPositionRaw); }

void TouchInput2D::Awake() {
  // A duplicate returns before it can replace instance or be marked to survive scene loads.
  if (instance && instance.Get() != this) {
    engine::Destroy(&GetObject());
    return;
  }
  instance = this;
  if (dontDestroyOnLoad) engine::World::Current().Scenes().DontDestroyOnLoad(GetObject());
}

void TouchInput2D::Update() { RouteFrame(*this, engine::Input()); }
void TouchInput2D::TouchUpdate() { RouteTouch(*this, engine::Input(), inputStarted); }
void TouchInput2D::MouseUpdate() { RouteMouse(*this, engine::Input(), inputStarted); }

void TouchInput2D::InputStarted(glm::vec2 p) {
  inputStarted = true;
  startPositionRaw = runtimePositionRaw = p;
  startPositionNormalized = runtimePositionNormalized = Normalized(p);
  inputStartTime = Now();
  OnInputStart.Raise();
}

void TouchInput2D::InputRuntime(glm::vec2 p) {
  inputDuration = Now() - inputStartTime;
  runtimePositionRaw = p;
  runtimePositionNormalized = Normalized(p);
  OnInputMoved.Raise();
}

void TouchInput2D::InputEnded(glm::vec2 p) {
  inputEndTime = Now();
  inputDuration = inputEndTime - inputStartTime;
  // runtimePositionRaw is left alone here, so an OnInputEnd listener reading it gets the last
  // moved position.
  endPositionRaw = p;
  endPositionNormalized = Normalized(p);
  inputStarted = false;
  OnInputEnd.Raise();
}

ORVANE_REGISTER_COMPONENT(TouchInput2D);

}  // namespace KobResources::KobUtils
