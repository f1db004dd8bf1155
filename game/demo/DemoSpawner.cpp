/*
 * Runs a timed loop in which each copy is named before it is announced, and its removal is asked
 * for only after the listeners have had it.
 */
#include "game/demo/DemoSpawner.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/routine/RoutineScheduler.h"

namespace Orvane {

engine::Signal<DemoSpawner, engine::Object&> DemoSpawner::OnSpawned;

void DemoSpawner::Start() {
  // SpawnAll uses the template without checking it, so it is not started without one.
  if (crate) engine::StartRoutine(*this, SpawnAll());
}

engine::Routine DemoSpawner::SpawnAll() {
  for (int i = 0; i < count; ++i) {
    // The wait comes before the first copy too.
    co_await engine::Seconds(interval);
    // Copies line up along x: number 2 stands 3 units from the spawner.
    const glm::vec3 at = GetTransform().Position() + glm::vec3(static_cast<float>(i) * 1.5f, 0.0f, 0.0f);
    engine::Object* copy = engine::Instantiate(*crate.Get(), at, glm::quat(1, 0, 0, 0));
    copy->SetName(fmt::format("Crate{}", i));
    engine::Log::Info("[DemoSpawner] Spawned {} at ({:.1f}, {:.1f}, {:.1f})", copy->Name(), at.x, at.y, at.z);
    OnSpawned.Raise(*copy);
    engine::Destroy(copy, lifetime);
  }
}

ORVANE_REGISTER_COMPONENT(DemoSpawner);

}  // namespace Orvane
