/*
 * Passes integer reads and writes straight to SaveSystem under the object's fixed key.
 */
#include "game/flow/PersistentInt.h"

#include "game/flow/SaveSystem.h"

namespace Orvane {

int PersistentInt::Value() const { return SaveSystem::GetInt(Key); }
void PersistentInt::SetValue(int value) const { SaveSystem::SetInt(Key, value); }

}  // namespace Orvane
