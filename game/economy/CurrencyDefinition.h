#pragma once
// One currency: its name and amount. Also the designer's record of a starting amount.
#include <string>

#include "engine/core/Reflect.h"

namespace Orvane {

struct CurrencyDefinition {
  std::string name;
  double oldValue = 0.0;  // the amount before the most recent change; not set by designers
  double value = 0.0;     // the current amount (for designers: the amount of a fresh install)

  CurrencyDefinition() = default;
  CurrencyDefinition(std::string currencyName, double amount) : name(std::move(currencyName)), value(amount) {}

  void Reflect(engine::Visitor& v) {
    v("name", name);
    v("value", value);
  }
};

}  // namespace Orvane
