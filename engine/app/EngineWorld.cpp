#include "engine/app/EngineWorld.h"

#include "engine/analytics/AnalyticsService.h"
#include "engine/audio/AudioService.h"
#include "engine/input/InputSystem.h"
#include "engine/motion/AnimatorSystem.h"
#include "engine/motion/TweenSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/store/StoreService.h"
#include "engine/ui/UiSystem.h"

namespace engine {

// The frame (engine/core/World.h): input; pending Starts; fixed steps (FixedUpdate, then the physics
// step and its triggers; then the Starts of what they switched on); Update; routines; tweens,
// animators and particles; LateUpdate; render and the UI over it; end of frame (destruction, scene
// loads, the store's commit).
void AddEngineSubsystems(World& world) {
  // Input first: the canvas UI routes this frame's pointer after it has been read.
  auto& input = world.AddSubsystem<InputSystem>();
  // The fixed step, after FixedUpdate; behaviours switched on since the last frame have started.
  world.AddSubsystem<PhysicsSystem>();
  world.AddSubsystem<RoutineScheduler>();
  // Tweens, then animators, then particles: poses are final before emitters move.
  world.AddSubsystem<TweenSystem>();
  world.AddSubsystem<AnimatorSystem>();
  auto& render = world.AddSubsystem<RenderSystem>();
  render.SetScreenSource([&input] { return glm::ivec2(input.Screen().width, input.Screen().height); });
  // The UI reads input in the input phase and draws over the scene when the render system is done.
  auto& ui = world.AddSubsystem<UiSystem>();
  ui.DrawOn(render.OnOverlay);
  // After everything that asks for sounds; it reads the store's sound switches at the end of the frame.
  world.AddSubsystem<AudioService>();
  // Analytics before the store: a once-only event is committed before the save can commit its marker.
  world.AddSubsystem<AnalyticsService>();
  world.AddSubsystem<StoreService>();  // its write-behind commit ends the frame
}

}  // namespace engine
