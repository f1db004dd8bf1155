#pragma once
// A developer's way to the upgrade screen while no upgrade wagon stands in the scene: a key (U by
// default) or a tap on `button` asks for the screen, the next one asks to hide it, exactly as the
// wagon's area would when the player walks in and out.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace Orvane {

class UpgradeScreenKey final : public engine::Behaviour {
  ORVANE_COMPONENT(UpgradeScreenKey)
 public:
  std::string key = "U";  // a key name as input scripts write it
  engine::Ref<engine::Button> button;

  void Reflect(engine::Visitor& v) override {
    v("key", key);
    v("button", button);
  }
  std::string Validate() const override;

  bool IsOpen() const { return open_; }
  void Toggle();

  void Awake() override;
  void Update() override;

 private:
  bool open_ = false;
};

}  // namespace Orvane
