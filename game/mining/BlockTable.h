#pragma once
// The block kinds of a game, by type name ("Block" and a two-digit number: Block01 is the first
// colour of a terrain's palette). A designer table in content/tables:
//   {"type": "BlockTable", "definitionsDictionary": {"Block01": {"blockHp": 3, ...}}}
#include <map>
#include <string>
#include <string_view>

#include "engine/data/Asset.h"
#include "game/mining/BlockDefinition.h"

namespace Orvane {

class BlockTable : public engine::Asset {
  ORVANE_ASSET(BlockTable)
 public:
  std::map<std::string, BlockDefinition> definitionsDictionary;

  void Reflect(engine::Visitor& v) override { v("definitionsDictionary", definitionsDictionary); }
  std::string Validate() const override;

  // The kind of that name, or null.
  const BlockDefinition* Find(std::string_view name) const;
  // Sets the hit points of an existing kind; a name without a definition is ignored.
  void SetData(std::string_view name, double blockHp);
};

}  // namespace Orvane
