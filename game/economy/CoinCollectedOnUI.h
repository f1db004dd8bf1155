#pragma once
// A "+value" widget on the screen played by its animation state machine through the triggers
// "active", "punch" and "inactive". Game code never calls it; its operations are for designer
// bindings (scene events, animation events).
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/motion/Animator.h"
#include "engine/ui/Text.h"

namespace Orvane::CoinUI {

class CoinCollectedOnUI : public engine::Behaviour {
  ORVANE_COMPONENT(CoinCollectedOnUI)
 public:
  engine::Ref<engine::Object> holder;  // the part that is shown and hidden
  engine::Ref<engine::Text> valueText;
  bool initialized = false;
  engine::Ref<engine::Animator> anim;  // the widget's own, fetched by Initialize

  void Reflect(engine::Visitor& v) override {
    v("holder", holder);
    v("valueText", valueText);
  }

  // Once: fetch the animator and hide the holder.
  void Initialize();
  void Show(int value);
  // The position is accepted for the bindings' sake and not used.
  void ShowWithAnimation(int value, glm::vec3 position = glm::vec3(0.0f));
  void Hide();

  void Awake() override { Initialize(); }

 private:
  void Trigger(const char* name);
  void Write(int value);
};

}  // namespace Orvane::CoinUI
