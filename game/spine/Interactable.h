#pragma once
// Reports the player (tag "Player") entering, staying in and leaving its trigger volume; silent
// while IsActive is false. Rail segments, the train, wagons and buyable areas build on it.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"

namespace Orvane {

class Interactable : public engine::Behaviour {
  ORVANE_COMPONENT(Interactable)
 public:
  engine::Event<> OnPlayerEnter;
  engine::Event<> OnPlayerStay;  // every physics step while the player stays
  engine::Event<> OnPlayerExit;
  bool IsActive = true;
  float radius = 1.0f;  // size of the interaction area, units

  void Reflect(engine::Visitor& v) override {
    v("IsActive", IsActive);
    v("radius", radius);
  }

  float Radius() const { return radius; }
  // Stores the value; a sphere collider of its own takes it as its radius, other shapes keep theirs.
  void SetRadius(float value);

  void OnTriggerEnter(engine::Collider& other) override { Raise(other, OnPlayerEnter); }
  void OnTriggerStay(engine::Collider& other) override { Raise(other, OnPlayerStay); }
  void OnTriggerExit(engine::Collider& other) override { Raise(other, OnPlayerExit); }

 protected:
  engine::Collider* col();

 private:
  void Raise(engine::Collider& other, engine::Event<>& event);
  engine::Ref<engine::Collider> _col;
};

}  // namespace Orvane
