/*
 * Builds the level while the manager wakes: OnAwake makes sure of a game manager, then ReadLevel
 * runs CreateLevel unforced, which clears the tagged objects and instantiates the current design's
 * scenery.
 */
#include "game/flow/LevelManagerMono.h"

#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameManagerMono.h"

namespace Orvane::LevelManagement::Monoscene {

// Null also when the live manager belongs to another family, since the cast then fails.
LevelManagerMono* LevelManagerMono::MyInstance() { return dynamic_cast<LevelManagerMono*>(Instance()); }

const LevelDesignMono* LevelManagerMono::LevelDesign() {
  const LevelManagerMono* live = MyInstance();
  return live ? live->levelDesign.Get() : nullptr;
}

bool LevelManagerMono::OnAwake() {
  if (!LevelManager::OnAwake()) return false;
  // CreateLevel takes its design from the game manager, so without one the wake fails before
  // anything is built.
  if (!GameManager::IsInstanced()) {
    engine::Log::Error("GameManagerMono is missing in scene.");
    return false;
  }
  ReadLevel();
  return true;
}

void LevelManagerMono::CreateLevel(bool force) {
  engine::World& world = *GetObject().GetWorld();
  std::vector<engine::Object*> placed;
  world.FindObjectsWithTag(kLevelTag, placed);
  if (!placed.empty()) {
    // With nothing tagged in the scene the level is built even when keepLevelInScene is on.
    if (!force && keepLevelInScene) return;
    for (auto it = placed.rbegin(); it != placed.rend(); ++it) world.Destroy(*it);
  }
  const LevelDesignMono* design = GameManagerMono::CurrentLevelDesign();
  if (!design || !design->scenery) {
    engine::Log::Error(
        "[LevelManagerMono] No level design to build: the game manager has no chapter database or level");
    return;
  }
  world.Instantiate(*design->scenery.Get());
}

}  // namespace Orvane::LevelManagement::Monoscene

ORVANE_REGISTER_COMPONENT(Orvane::LevelManagement::Monoscene::LevelManagerMono);
