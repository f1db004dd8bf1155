#pragma once
// The engine demo's saved counter: counts the runs and the copies it has been told about,
// keeping both in the store so they grow across runs.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace Orvane {

class DemoCounter : public engine::Behaviour {
  ORVANE_COMPONENT(DemoCounter)
 public:
  std::string key = "DemoSpawns";  // store key of the running total

  void Reflect(engine::Visitor& v) override { v("key", key); }
  void Awake() override;
  void OnDestroy() override;

 private:
};

}  // namespace Orvane
