/*
 * Keeps one table of asset types by name, which registration fills and which lookups and
 * inheritance tests read.
 */
#include "engine/data/Asset.h"

#include <map>

namespace engine {
namespace {
std::map<std::string, std::unique_ptr<AssetType>, std::less<>>& Types() {
  static std::map<std::string, std::unique_ptr<AssetType>, std::less<>> types;
  return types;
}
}  // namespace

// A name already in the table keeps its first entry, and the caller gets that one back.
const AssetType& AssetRegistry::Add(std::unique_ptr<AssetType> t) {
  auto [it, inserted] = Types().emplace(t->name, std::move(t));
  return *it->second;
}

const AssetType* AssetRegistry::Find(std::string_view name) {
  auto it = Types().find(name);
  return it == Types().end() ? nullptr : it->second.get();
}

// Only a created object can answer the base's dynamic_cast.
bool AssetRegistry::IsA(const AssetType& type, std::string_view baseName) {
  if (type.name == baseName) return true;
  const AssetType* base = Find(baseName);
  if (!base) return false;
  auto sample = type.create();
  return base->isInstance(*sample);
}

}  // namespace engine
