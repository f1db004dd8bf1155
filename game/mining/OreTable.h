#pragma once
// The ore kinds by name ("Iron", "Gold": the currencies they credit). A designer table:
//   {"type": "OreTable", "definitionsDictionary": {"Iron": {"oreMaterial": {"color": "#9AA3AD"}}}}
#include <map>
#include <string>
#include <string_view>

#include "engine/data/Asset.h"
#include "game/mining/OreDefinition.h"

namespace Orvane {

class OreTable : public engine::Asset {
  ORVANE_ASSET(OreTable)
 public:
  std::map<std::string, OreDefinition> definitionsDictionary;

  void Reflect(engine::Visitor& v) override { v("definitionsDictionary", definitionsDictionary); }
  // The kind of that name, or null.
  const OreDefinition* Find(std::string_view name) const;
};

}  // namespace Orvane
