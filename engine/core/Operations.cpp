/*
 * Holds one process-wide list of named operations and matches a name to a behaviour on an object,
 * giving a Binding that points into that list.
 */
#include "engine/core/Operations.h"

#include <deque>

#include "engine/core/Object.h"

namespace engine {
namespace {
// A deque keeps operations in place, so bindings may point at them while more are registered.
std::deque<Operations::Operation>& Registered() {
  static std::deque<Operations::Operation> operations;
  return operations;
}
}  // namespace

void Operations::Add(Operation operation) { Registered().push_back(std::move(operation)); }

bool Operations::IsRegistered(std::string_view name) {
  for (const Operation& op : Registered())
    if (op.name == name) return true;
  return false;
}

Operations::Binding Operations::Find(const Object& object, std::string_view name) {
  for (const auto& component : object.Components()) {
    auto* behaviour = dynamic_cast<Behaviour*>(component.get());
    if (!behaviour || behaviour->IsDestroyed()) continue;
    // Several types may register the same name; accepts picks the entry that fits this behaviour.
    for (const Operation& op : Registered())
      if (op.name == name && op.accepts(*behaviour)) return {behaviour, &op};
  }
  return {};
}

// Bindings made earlier point at freed entries after this and must not be invoked.
void Operations::Clear() { Registered().clear(); }

}  // namespace engine
