/*
 * Checks, finds and edits block kinds by exact name.
 */
#include "game/mining/BlockTable.h"

namespace Orvane {

std::string BlockTable::Validate() const {
  // The negated test also rejects NaN, which a plain blockHp <= 0 would let through.
  for (const auto& [name, definition] : definitionsDictionary)
    if (!(definition.blockHp > 0.0)) return "definitionsDictionary." + name + ".blockHp must be > 0";
  return {};
}

const BlockDefinition* BlockTable::Find(std::string_view name) const {
  auto it = definitionsDictionary.find(std::string(name));
  return it == definitionsDictionary.end() ? nullptr : &it->second;
}

// Edits the entry in place, so pointers already returned by Find see the new value.
void BlockTable::SetData(std::string_view name, double blockHp) {
  auto it = definitionsDictionary.find(std::string(name));
  if (it != definitionsDictionary.end()) it->second.blockHp = blockHp;
}

ORVANE_REGISTER_ASSET(BlockTable);

}  // namespace Orvane
