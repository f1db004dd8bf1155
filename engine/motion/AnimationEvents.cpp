/*
 * Keeps one process-wide list of named operations and resolves a name against an object:
 * components are tried in order, and the first live behaviour that an entry of that name accepts
 * is bound to it.
 */
#include "engine/motion/AnimationEvents.h"

#include <deque>

#include "engine/core/Object.h"

namespace engine {
namespace {
// A deque keeps operations in place, so bindings may point at them while more are registered.
std::deque<AnimationEvents::Operation>& Operations() {
  static std::deque<AnimationEvents::Operation> operations;
  return operations;
}
}  // namespace

void AnimationEvents::Add(Operation operation) { Operations().push_back(std::move(operation)); }

bool AnimationEvents::IsRegistered(std::string_view name) {
  for (const Operation& op : Operations())
    if (op.name == name) return true;
  return false;
}

AnimationEvents::Binding AnimationEvents::Find(const Object& object, std::string_view name) {
  for (const auto& component : object.Components()) {
    auto* behaviour = dynamic_cast<Behaviour*>(component.get());
    if (!behaviour || behaviour->IsDestroyed()) continue;
    for (const Operation& op : Operations())
      if (op.name == name && op.accepts(*behaviour)) return {behaviour, &op};
  }
  return {};
}

// Bindings found earlier point into this list, so they must not be used once it is cleared.
void AnimationEvents::Clear() { Operations().clear(); }

}  // namespace engine
