/*
 * Keeps a behaviour's enabled flag, reports its changes to the current world, and decides when
 * Listen may subscribe.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace engine {

void Behaviour::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  // Set before the world is told, so code run in answer already reads the new value.
  enabled_ = enabled;
  // On an inactive object only the flag changes, since the behaviour is effectively off either
  // way.
  if (HasObject() && GetObject().ActiveInHierarchy() && World::HasCurrent())
    World::Current().OnBehaviourEnabledChanged(*this, enabled);
}

ConnectionList& Behaviour::Connections() {
  if (!state_.connections) state_.connections = std::make_unique<ConnectionList>();
  return *state_.connections;
}

// Listen's connection lasts until OnDisable, so it is made only between OnEnable and OnDisable.
bool Behaviour::CanListenUntilDisable() const {
  if (state_.enabledCalled) return true;
  Log::Error(
      "[Behaviour] {}.Listen while not switched on subscribes nothing: call it from OnEnable, or use "
      "ListenForLife from Awake",
      TypeName());
  return false;
}

bool Behaviour::IsActiveAndEnabled() const { return enabled_ && HasObject() && GetObject().ActiveInHierarchy(); }

}  // namespace engine
