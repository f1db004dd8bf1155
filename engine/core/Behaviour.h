#pragma once
// A component with an enabled flag and the engine's hooks. The hooks are public so the engine
// can tell at registration which ones a type overrides (a hook that is not overridden costs
// nothing per frame), but only the engine calls them.
//
// A behaviour's event connections belong to it, as its routines do: Listen and ListenForLife
// subscribe a handler and record the connection, and the world drops it when the behaviour's life
// moves on, so no handler outlives what it captured and no disconnect is written by hand.
//   Listen         from OnEnable: dropped right before OnDisable (switched off, its object switched
//                  off or given back to a pool, or destroyed), so a behaviour hears only while it is
//                  on, and listens again from its next OnEnable. Called while the behaviour is not
//                  on (in Awake, or when switched off) it subscribes nothing and logs an error.
//   ListenForLife  from Awake (or at any time): dropped right before OnDestroy, so the behaviour
//                  hears while switched off too.
// A raise that has begun walks the list as it was (the Event rule): a behaviour switched off by an
// earlier handler of that raise still hears it once. One freed during the raise does not: a handler
// is called only while its behaviour's connections are kept.
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/ConnectionList.h"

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

  // Subscribes `handler` to `source` (an Event, a Signal) until the behaviour is switched off or
  // destroyed (see the top of this file). The returned connection may drop it earlier by hand.
  template <Subscribable Source, class F>
  Connection Listen(Source& source, F&& handler) {
    if (!CanListenUntilDisable()) return {};
    return Subscribe(source, std::forward<F>(handler), ConnectionLifetime::UntilDisable);
  }
  // Subscribes `handler` to `source` until the behaviour is destroyed.
  template <Subscribable Source, class F>
  Connection ListenForLife(Source& source, F&& handler) {
    return Subscribe(source, std::forward<F>(handler), ConnectionLifetime::UntilDestroy);
  }

  // Engine bookkeeping, read by the world and the routine scheduler.
  struct State {
    bool awoken = false;
    bool started = false;
    bool enabledCalled = false;  // OnEnable ran and OnDisable has not yet
    bool startPending = false;
    std::int32_t hookSlot[3] = {-1, -1, -1};
    std::uint32_t routines = 0;  // routines hosted here and still running
    // Made on the first Listen; reset (dropping every connection) when the behaviour is torn
    // down. Handlers hold its handle, so one left in a raise's snapshot is not called after that.
    std::unique_ptr<ConnectionList> connections;
  };
  State& EngineState() { return state_; }

 protected:
  Behaviour() = default;
  Behaviour(const Behaviour& o) : Component(o), enabled_(o.enabled_) {}

 private:
  template <class Source, class F>
  Connection Subscribe(Source& source, F&& handler, ConnectionLifetime lifetime) {
    ConnectionList& list = Connections();
    Connection c =
        source.Add([kept = list.Handle(), h = std::decay_t<F>(std::forward<F>(handler))](auto&&... args) mutable {
          if (RefTable::Resolve(kept)) h(std::forward<decltype(args)>(args)...);
        });
    list.Keep(c, lifetime);
    return c;
  }
  ConnectionList& Connections();
  bool CanListenUntilDisable() const;

  bool enabled_ = true;
  State state_;
};

}  // namespace engine
