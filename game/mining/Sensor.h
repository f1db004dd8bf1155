#pragma once
// Reports when anything starts and stops being inside its trigger volume, debounced to frames:
// the physics steps of a frame set flags, and the state flips only in the frame's late update
// after at least one step ran.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/physics/Collider.h"

namespace Orvane {

class Sensor final : public engine::Behaviour {
  ORVANE_COMPONENT(Sensor)
 public:
  engine::Signal<Sensor> OnSensorStartDetecting;
  engine::Signal<Sensor> OnSensorStopDetecting;
  bool IsActive = false;  // detection state as last reported

  // The sphere collider's radius when the own collider is a sphere, else 0.
  float Radius();
  // The own collider, fetched on first use.
  engine::Collider* col();

  void FixedUpdate() override { isFixedUpdate = true; }
  // Anything inside during a step counts, the step it enters included. A trigger callback also
  // proves a step ran: in an object's first frame the steps come before its Start, so FixedUpdate
  // has not been called yet, and the detection would otherwise wait for a later frame.
  void OnTriggerEnter(engine::Collider&) override { Detected(); }
  void OnTriggerStay(engine::Collider&) override { Detected(); }
  void LateUpdate() override;

 private:
  void Detected() { isDetecting = isFixedUpdate = true; }

  engine::Ref<engine::Collider> _col;
  bool isDetecting = false;
  bool isFixedUpdate = false;
};

}  // namespace Orvane
