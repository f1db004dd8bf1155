/*
 * Passes text reads and writes to SaveSystem; Value returns a copy the caller owns.
 */
#include "game/flow/PersistentString.h"

#include "game/flow/SaveSystem.h"

namespace Orvane {

std::string PersistentString::Value() const { return SaveSystem::GetString(Key); }
void PersistentString::SetValue(const std::string& value) const { SaveSystem::SetString(Key, value); }

}  // namespace Orvane
