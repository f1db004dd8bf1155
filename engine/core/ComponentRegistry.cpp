/*
 * Keeps one table of component types by name, filled through Add, and a running union of their
 * hooks that AnyTypeHas tests.
 */
#include "engine/core/ComponentRegistry.h"

#include <algorithm>
#include <map>

namespace engine {
namespace {
std::map<std::string, std::unique_ptr<ComponentType>, std::less<>>& Types() {
  // Built on the first call, so registrations run by static initialisers in other .cpp files find
  // it ready.
  static std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> types;
  return types;
}
}  // namespace

const ComponentType& ComponentRegistry::Add(std::unique_ptr<ComponentType> type) {
  auto& types = Types();
  auto it = types.find(type->name);
  if (it != types.end()) return *it->second;  // registering twice keeps the first
  // Taken before the move below: type is null afterwards, but the object it owned stays at the
  // same address.
  const ComponentType& ref = *type;
  HooksOfAll() |= type->hooks;
  types.emplace(type->name, std::move(type));
  return ref;
}

std::uint32_t& ComponentRegistry::HooksOfAll() {
  static std::uint32_t hooks = 0;
  return hooks;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) {
  auto& types = Types();
  auto it = types.find(name);
  return it == types.end() ? nullptr : it->second.get();
}

std::vector<const ComponentType*> ComponentRegistry::All() {
  std::vector<const ComponentType*> out;
  for (auto& [name, type] : Types()) out.push_back(type.get());
  return out;
}

}  // namespace engine
