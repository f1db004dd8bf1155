#pragma once
// The engine demo: copies a template on a timer, announces every copy through an event and
// removes each copy after its lifetime. Shows templates, routines and events working headless.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Signal.h"
#include "engine/routine/Routine.h"

namespace Orvane {

class DemoSpawner : public engine::Behaviour {
  ORVANE_COMPONENT(DemoSpawner)
 public:
  static engine::Signal<DemoSpawner, engine::Object&> OnSpawned;

  engine::TemplateRef crate;
  float interval = 0.5f;  // seconds of game time between copies
  int count = 5;          // copies to make
  float lifetime = 1.0f;  // seconds each copy lives

  void Reflect(engine::Visitor& v) override {
    v("crate", crate);
    v("interval", interval);
    v("count", count);
    v("lifetime", lifetime);
  }
  void Start() override;

 private:
  engine::Routine SpawnAll();
};

}  // namespace Orvane
