#pragma once
// One level of an upgrade table: the coins it costs to reach it from the level below. The records
// of the concrete tables add the value the level gives.
#include "engine/core/Reflect.h"

namespace Orvane {

struct UpgradeDefinition {
  double price = 0.0;  // coins from the level below; never charged for level 0

  void Reflect(engine::Visitor& v) { v("price", price); }
};

}  // namespace Orvane
