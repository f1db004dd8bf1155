#include "game/mining/OreTable.h"

namespace Orvane {

const OreDefinition* OreTable::Find(std::string_view name) const {
  for (const auto& [key, definition] : definitionsDictionary)  // two or three kinds: no key is built
    if (key == name) return &definition;
  return nullptr;
}

ORVANE_REGISTER_ASSET(OreTable);

}  // namespace Orvane
