#pragma once
// A component with an enabled flag and the engine's hooks. The hooks are public so the engine
// can tell at registration which ones a type overrides (a hook that is not overridden costs
// nothing per frame), but only the engine calls them.
#include <cstdint>

#include "engine/core/Component.h"

namespace engine {

class Collider;

enum Hook : std::uint32_t {
  kHookUpdate = 1u << 0,
  kHookLateUpdate = 1u << 1,
  kHookFixedUpdate = 1u << 2,
  kHookBecameVisible = 1u << 3,  // no list: tells the renderer whether culling has a listener
};

class Behaviour : public Component {
 public:
  static constexpr const char* kTypeName = "Behaviour";

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnApplicationPause(bool paused) {}
  virtual void OnBecameVisible() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // Engine bookkeeping, read by the world and the routine scheduler.
  struct State {
    bool awoken = false;
    bool started = false;
    bool enabledCalled = false;  // OnEnable ran and OnDisable has not yet
    bool startPending = false;
    std::int32_t hookSlot[3] = {-1, -1, -1};
    std::uint32_t routines = 0;  // routines hosted here and still running
  };
  State& EngineState() { return state_; }

 protected:
  Behaviour() = default;
  Behaviour(const Behaviour& o) : Component(o), enabled_(o.enabled_) {}

 private:
  bool enabled_ = true;
  State state_;
};

}  // namespace engine
