#include "game/utils/PoolObjectDeactivationCaller.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "game/utils/ObjectPool.h"

namespace KobResources::KobUtils {

void PoolObjectDeactivationCaller::OnDisable() {
  // Being destroyed (a scene unloading, the world ending) is not being given back.
  if (GetObject().DestroyRequested() || IsDestroyed()) return;
  ObjectPool::PoolObject(GetObject());
}

}  // namespace KobResources::KobUtils

ORVANE_REGISTER_COMPONENT(KobResources::KobUtils::PoolObjectDeactivationCaller);
