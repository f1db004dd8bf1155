/*
 * Empties the whole store when its recorded save version is below the current one; a missing
 * version counts as 0.
 */
#include "game/flow/SaveCleaner.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/store/StoreService.h"

namespace Kobblet {

void SaveCleaner::Awake() {
  engine::KeyValueStore& store = engine::Store();
  if (store.GetInt(kSaveVersionKey, 0) >= currentSaveVersion) return;
  store.DeleteAll();
  // Must follow the wipe, which would erase it.
  store.SetInt(kSaveVersionKey, currentSaveVersion);
  engine::Log::Info("Game save reset because of new save version");
}

}  // namespace Kobblet

ORVANE_REGISTER_COMPONENT(Kobblet::SaveCleaner);
