#include "game/mining/Sensor.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/physics/SphereCollider.h"

namespace Orvane {

engine::Collider* Sensor::col() {
  if (!_col) {
    _col = GetComponent<engine::Collider>();
    isSphere = dynamic_cast<engine::SphereCollider*>(_col.Get()) != nullptr;
  }
  return _col.Get();
}

float Sensor::Radius() {
  engine::Collider* c = col();
  return c && isSphere ? static_cast<engine::SphereCollider*>(c)->radius : 0.0f;
}

void Sensor::LateUpdate() {
  if (!isFixedUpdate) return;  // no step this frame: nothing was measured
  if (IsActive && !isDetecting) {
    IsActive = false;
    OnSensorStopDetecting.Raise();
  } else if (!IsActive && isDetecting) {
    IsActive = true;
    OnSensorStartDetecting.Raise();
  }
  isDetecting = false;
  isFixedUpdate = false;
}

ORVANE_REGISTER_COMPONENT(Sensor);

}  // namespace Orvane
