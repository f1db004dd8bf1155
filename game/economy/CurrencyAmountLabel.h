#pragma once
// A label that shows one currency's amount, rounded half to even and abbreviated (1.5K), after a
// sprite tag: "<sprite name="coin"> 1.5K". It follows the currency manager's announcements, so
// the broadcast at the start of the level fills it in.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace Orvane {

class CurrencyAmountLabel : public engine::Behaviour {
  ORVANE_COMPONENT(CurrencyAmountLabel)
 public:
  std::string currency = "Default";  // empty means "Default" too
  std::string sprite = "coin";       // shown before the amount; empty for none
  engine::Ref<engine::Text> label;   // defaults to the Text on this object

  void Reflect(engine::Visitor& v) override {
    v("currency", currency);
    v("sprite", sprite);
    v("label", label);
  }
  void Awake() override;
  void Show(double amount);

 private:
  bool IsDefault() const;
  engine::ScopedConnection defaultChanged_, customChanged_;
};

}  // namespace Orvane
