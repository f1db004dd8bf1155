/*
 * Loads the shared game scene beside the level scene when no game manager exists by the start
 * step.
 */
#include "game/flow/LevelManagerMulti.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "game/flow/GameManager.h"

namespace Orvane::LevelManagement::Multiscene {

bool LevelManagerMulti::OnAwake() {
  if (!LevelManager::OnAwake()) return false;
  ReadLevel();
  return true;
}

void LevelManagerMulti::Start() {
  // Additive, so the level scene this manager lives in stays loaded.
  if (!GameManager::IsInstanced())
    GetObject().GetWorld()->Scenes().LoadScene(GameSceneNameMulti, engine::LoadSceneMode::Additive);
  LevelManager::Start();
}

}  // namespace Orvane::LevelManagement::Multiscene

ORVANE_REGISTER_COMPONENT(Orvane::LevelManagement::Multiscene::LevelManagerMulti);
