#pragma once
// A pay-over-time area: while the player stands inside the Interactable on the same object, the
// remaining price is paid from one currency, spread over `interactionTime` seconds. The currency
// leaves in whole units each time the rounded remaining price steps down (halves to even), so the
// total taken is the rounded remaining price handed to SetValues. When nothing remains, OnBought
// is raised once; the owner (a rail segment) saves progress from OnCurrentValueChanged.
//
// A frame whose share the player cannot afford pays nothing, and neither does a frame whose whole
// units would take more than the player holds: an amount never goes below zero through an area.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/ui/Text.h"

namespace Orvane {

class Interactable;

class BuyableInteractable : public engine::Behaviour {
  ORVANE_COMPONENT(BuyableInteractable)
 public:
  engine::Event<> OnBought;  // an Event, not a Signal: a test stands in for a full payment by raising it
  // (previous rounded remaining price, new rounded remaining price), each time it drops.
  engine::Signal<BuyableInteractable, double, double> OnCurrentValueChanged;

  std::string currency = "Default";
  float interactionTime = 1.0f;  // seconds of standing inside to pay the full price
  std::string textPrefix;        // before the number; may hold a sprite tag: <sprite name="iron">
  engine::Ref<engine::Text> text;
  std::string textSufix;
  engine::Ref<engine::Object> visualsObject;  // shown while active

  // Run-time state.
  double currentValue = 0.0;  // remaining price, counts down to 0
  double maxValue = 0.0;      // full price
  engine::Ref<Interactable> interactable;
  bool isPlayerInside = false;
  double lastValue = 0.0;  // rounded remaining price as far as it has been paid

  void Reflect(engine::Visitor& v) override;
  std::string Validate() const override;

  void SetValues(double current, double max);
  bool IsActive() const { return Enabled(); }
  void IsActive(bool value);
  float InteractionTime() const { return interactionTime; }
  void InteractionTime(float value) { interactionTime = value; }

  void Awake() override;
  void Update() override;

  // The payment of one frame of `seconds`; Update calls it with the scaled frame time.
  void Pay(double seconds);
  void RefreshLabel();

 private:
};

}  // namespace Orvane
