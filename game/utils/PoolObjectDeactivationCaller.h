#pragma once
// The marker on every pooled copy: switching the copy off hands it back to the pool.
#include "engine/core/Behaviour.h"

namespace KobResources::KobUtils {

class PoolObjectDeactivationCaller : public engine::Behaviour {
  ORVANE_COMPONENT(PoolObjectDeactivationCaller)
 public:
  void OnDisable() override;

  // Set while the copy sits in its free list, so a second return does not list it twice.
  bool listed = false;
};

}  // namespace KobResources::KobUtils
