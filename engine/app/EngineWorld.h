#pragma once
// The engine's subsystems and their order in the frame, declared once. Each phase of World::Step
// visits subsystems in the order AddEngineSubsystems adds them, so where a system runs never
// depends on which object first reached for it.
//
// The physics system reads the project's layer settings when it is made: load the project first.
#include "engine/core/World.h"

namespace engine {

void AddEngineSubsystems(World& world);

// A world built the way the application builds it, for tests and benchmarks.
class EngineWorld : public World {
 public:
  explicit EngineWorld(WorldOptions options = {}) : World(options) { AddEngineSubsystems(*this); }
};

}  // namespace engine
