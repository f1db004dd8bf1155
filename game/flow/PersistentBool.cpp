/*
 * Maps a flag onto an integer entry; a key never written reads as false.
 */
#include "game/flow/PersistentBool.h"

#include "game/flow/SaveSystem.h"

namespace Orvane {

bool PersistentBool::Value() const { return SaveSystem::GetInt(Key, 0) != 0; }
void PersistentBool::SetValue(bool value) const { SaveSystem::SetInt(Key, value ? 1 : 0); }

}  // namespace Orvane
