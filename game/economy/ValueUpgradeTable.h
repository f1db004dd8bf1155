#pragma once
// The shape every upgrade table shares: a list of levels, each a price and one value, the value
// named in the file by Field ("damage", "speed", "maxCapacity"). A concrete table is this template
// with its value's type, field name and default (a function: a floating-point template argument
// is beyond the web build's compiler), and its own rule for a valid value:
//   class PowerUpgradeTable final : public ValueUpgradeTable<double, kDamageField, DefaultDamage> { ... };
// so adding an upgrade is a new table type, not a new record and accessor set.
#include <cstddef>
#include <vector>

#include "game/economy/UpgradeDefinition.h"
#include "game/economy/UpgradeTable.h"

namespace Orvane {

// One level: the price of reaching it (UpgradeDefinition) and the value it gives.
template <class V, const char* Field, V (*Default)()>
struct ValueUpgradeDefinition : UpgradeDefinition {
  V value = Default();

  void Reflect(engine::Visitor& v) {
    UpgradeDefinition::Reflect(v);
    v(Field, value);
  }
};

template <class V, const char* Field, V (*Default)()>
class ValueUpgradeTable : public UpgradeTable {
 public:
  using Definition = ValueUpgradeDefinition<V, Field, Default>;
  static constexpr const char* kValueField = Field;

  std::vector<Definition> upgradeDefinitions;

  void Reflect(engine::Visitor& v) override {
    UpgradeTable::Reflect(v);
    v("upgradeDefinitions", upgradeDefinitions);
  }

  int LevelCount() const override { return static_cast<int>(upgradeDefinitions.size()); }
  double Price(int level) const override { return At(level).price; }
  double Value(int level) const override { return static_cast<double>(At(level).value); }

 protected:
  const Definition& At(int level) const { return upgradeDefinitions.at(static_cast<std::size_t>(level)); }
  // The first level whose value breaks `valid`, or -1.
  template <class Valid>
  int FirstInvalid(Valid valid) const {
    for (std::size_t i = 0; i < upgradeDefinitions.size(); ++i)
      if (!valid(upgradeDefinitions[i].value)) return static_cast<int>(i);
    return -1;
  }
};

}  // namespace Orvane
