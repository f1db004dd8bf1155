#pragma once
// A persistent, lazily created singleton: Instance() finds the live T or, failing that, makes an
// object "<T> (Singleton)" holding one and marks it to survive scene loads. Once the instance has
// been destroyed (the application is ending) Instance() returns null for good, so teardown code
// cannot create a fresh object. Tests call ResetShutdown between cases. Like the rest of the
// engine's objects it is used from the main thread only, so it takes no lock.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace KobResources::KobUtils {

template <class T>
class Singleton : public engine::Behaviour {
 public:
  static T* Instance() {
    if (shuttingDown || !engine::World::HasCurrent()) return nullptr;
    if (T* cached = instance.Get()) return cached;
    engine::World& world = engine::World::Current();
    T* found = world.FindObjectOfType<T>();
    if (!found) {
      engine::Object* holder = world.CreateObject(std::string(T::kTypeName) + " (Singleton)");
      found = holder->AddComponent<T>();
      world.Scenes().DontDestroyOnLoad(*holder);
    }
    instance = engine::Ref<T>(found);
    return found;
  }

  static bool ShuttingDown() { return shuttingDown; }
  static void ResetShutdown() { shuttingDown = false; }

  void OnDestroy() override {
    // The Ref already reads null here; its handle still names the instance that was cached.
    if (instance.Handle() == Handle()) shuttingDown = true;
  }

 private:
  static inline bool shuttingDown = false;
  static inline engine::Ref<T> instance;
};

}  // namespace KobResources::KobUtils
