/*
 * Switches a behaviour on or off and reports real changes to the current world.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace engine {

void Behaviour::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // A component not yet attached, such as a fresh clone, changes only its flag.
  if (HasObject() && GetObject().ActiveInHierarchy() && World::HasCurrent())
    World::Current().OnBehaviourEnabledChanged(*this, enabled);
}

bool Behaviour::IsActiveAndEnabled() const { return enabled_ && HasObject() && GetObject().ActiveInHierarchy(); }

}  // namespace engine
