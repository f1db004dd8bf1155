#pragma once
// Starts the player over: the store is wiped as the developer panel's "clear save" does it, the
// objects kept across scene loads are destroyed and the scene being played is loaded again, so
// the game starts as it does from a first launch straight into that scene. The wipe waits until the old scene has gone:
// its objects save what they hold as they are destroyed (the miner, the terrains), and a wipe
// made before that would be written over by them. The player's sound and music settings and the
// save version (so SaveCleaner leaves the fresh save alone) are written back after the wipe.
//
// Request makes a short-lived object that survives the load, does the wipe when the scene unloads
// and then destroys itself.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Signal.h"

namespace engine {
class KeyValueStore;
class Scene;
class World;
}  // namespace engine

namespace Orvane {

class ProgressReset final : public engine::Behaviour {
  ORVANE_COMPONENT(ProgressReset)
 public:
  static engine::Signal<ProgressReset> OnProgressReset;  // after the wipe, before the scene wakes again

  static void Request(engine::World& world);
  // Deletes every stored value but the settings and the save version.
  static void WipeStore(engine::KeyValueStore& store);

 private:
  void Watch(engine::World& world, std::string scene);
  void SceneUnloaded(const engine::Scene& scene);

  std::string scene_;
  bool done_ = false;
};

}  // namespace Orvane
