#include "game/spine/DeferredDestroy.h"

#include "engine/core/World.h"

namespace KobResources::KobUtils {
namespace {
// Any positive delay lands in the engine's delayed list, which is checked at the end of every frame.
constexpr float kNextFrame = 1e-6f;
}  // namespace

void DeferredDestroy::Destroy(engine::Object& object) {
  engine::World& world = engine::World::Current();
  if (world.InFrame()) {
    world.Destroy(&object);
    return;
  }
  object.SetActive(false);
  world.Destroy(&object, kNextFrame);
}

}  // namespace KobResources::KobUtils
