/*
 * Passes float reads and writes to SaveSystem; SetValue is const because the object holds only the
 * key.
 */
#include "game/flow/PersistentFloat.h"

#include "game/flow/SaveSystem.h"

namespace Orvane {

float PersistentFloat::Value() const { return SaveSystem::GetFloat(Key); }
void PersistentFloat::SetValue(float value) const { SaveSystem::SetFloat(Key, value); }

}  // namespace Orvane
