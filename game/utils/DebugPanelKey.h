#pragma once
// Shows and hides the developer panel with a key (Backquote, the key left of 1, by default), so
// the panel is reachable in a window without a button for it. Lives on an object that stays on.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace KobResources::KobUtils {

class DebugPanelKey final : public engine::Behaviour {
  ORVANE_COMPONENT(DebugPanelKey)

 public:
  engine::Ref<engine::Object> panel;
  std::string key = "Backquote";  // a key name as input scripts write it

  void Reflect(engine::Visitor& v) override;
  std::string Validate() const override;
  void Update() override;
};

}  // namespace KobResources::KobUtils
