#pragma once
// Base of the behaviours the game keeps one live instance of, reached through Instance() instead
// of a reference set in the scene. Acceptance rests on the scene search, not on who wakes first:
// a behaviour whose search finds another live instance destroys its whole object.
//
// Subclasses put their creation step in OnAwake: call the base first, stop at once when it
// returns false, and return true after their own work.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "game/spine/DeferredDestroy.h"

namespace Orvane {

template <class T>
class SingletonBase : public engine::Behaviour {
 public:
  bool dontDestroyOnLoad = true;  // an accepted instance's object survives scene loads

  void Reflect(engine::Visitor& v) override { v("dontDestroyOnLoad", dontDestroyOnLoad); }

  // The live instance, or null: a cached one while it lives, else the first active object of
  // type T (subclasses count) in the loaded scenes. A null result is searched again next time.
  static T* Instance() {
    if (T* cached = instance.Get()) return cached;
    if (!engine::World::HasCurrent()) return nullptr;
    T* found = engine::World::Current().FindObjectOfType<T>();
    instance = engine::Ref<T>(found);
    return found;
  }

  void Awake() final { OnAwake(); }

 protected:
  // The acceptance step; false when this object was a duplicate and is being destroyed.
  virtual bool OnAwake() {
    T* live = Instance();
    if (live && static_cast<engine::Behaviour*>(live) != this) {
      KobResources::KobUtils::DeferredDestroy::Destroy(GetObject());
      return false;
    }
    if (dontDestroyOnLoad) engine::World::Current().Scenes().DontDestroyOnLoad(GetObject());
    return true;
  }

 private:
  // A Ref, so a destroyed instance reads as none and nothing dangles across tests or scenes.
  static inline engine::Ref<T> instance;
};

}  // namespace Orvane
