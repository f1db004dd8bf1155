/*
 * Supplies the one step the abstract level manager leaves open; flags, events and start handling
 * are all inherited.
 */
#include "game/flow/BasicLevelManager.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"

namespace Orvane::LevelManagement {

void BasicLevelManager::ReadLevel() { engine::Log::Info("[LevelManager] The level is the scene itself"); }

}  // namespace Orvane::LevelManagement

ORVANE_REGISTER_COMPONENT(Orvane::LevelManagement::BasicLevelManager);
