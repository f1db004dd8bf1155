#pragma once
// An engine system stepped by the world at fixed points of the frame (physics, routines, tweens,
// rendering, the store). The world calls each phase on every subsystem in the order they were added;
// the engine's own are added in one place, engine/app/EngineWorld.cpp, before anything else.
namespace engine {

class Behaviour;
class Object;

class Subsystem {
 public:
  virtual ~Subsystem() = default;
  virtual void Input() {}                         // 1. read the platform's input
  virtual void FixedStep(float dt) {}             // 2. after FixedUpdate: physics step and trigger events
  virtual void Routines() {}                      // 5. resume routines
  virtual void Animate(float dt) {}               // 6. tweens and animators
  virtual void Render() {}                        // 8. draw (window only)
  virtual void EndFrame() {}                      // 9. after destruction: commit saves, housekeeping
  virtual void OnBehaviourStopped(Behaviour&) {}  // a behaviour was switched off or is being destroyed
  virtual void OnObjectDestroyed(Object&) {}      // an object is about to be deleted
  virtual void OnApplicationPause(bool paused) {}
};

}  // namespace engine
