/*
 * Turns per-step trigger callbacks into start and stop events, raised at most once per frame in
 * LateUpdate.
 */
#include "game/mining/Sensor.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/physics/SphereCollider.h"

namespace Orvane {

engine::Collider* Sensor::col() {
  if (!_col) _col = GetComponent<engine::Collider>();
  return _col.Get();
}

float Sensor::Radius() {
  const auto* sphere = dynamic_cast<const engine::SphereCollider*>(col());
  return sphere ? sphere->radius : 0.0f;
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
  // Both flags are cleared only after a frame with a step, so the next measured frame must detect
  // afresh or the sensor stops.
  isDetecting = false;
  isFixedUpdate = false;
}

ORVANE_REGISTER_COMPONENT(Sensor);

}  // namespace Orvane
