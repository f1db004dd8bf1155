#pragma once
// Developer keys for a keyboard: each mapping whose key went down this frame announces its hack,
// in mapping order (a key mapped twice announces twice).
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Signal.h"
#include "game/flow/Hack.h"

namespace Orvane {

class HackerHelper : public engine::Behaviour {
  ORVANE_COMPONENT(HackerHelper)
 public:
  static engine::Signal<HackerHelper, Hack> OnMustHack;

  std::vector<HackKeyMapping> hackKeyMappings;
  bool logHacks = false;  // log "HackHelper: <hack>" for each

  void Reflect(engine::Visitor& v) override {
    v("hackKeyMappings", hackKeyMappings);
    v("logHacks", logHacks);
  }
  std::string Validate() const override;
  void Update() override;
};

}  // namespace Orvane
