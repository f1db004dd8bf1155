/*
 * Runs the calls bound to an event by looking up each operation name, first in a small table of
 * built-in actions and then among the target's registered operations. Validate checks the names in
 * the same order but without a target, so a name can pass there and still fail in Invoke.
 */
#include "engine/core/SceneEvent.h"

#include <array>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Operations.h"
#include "engine/core/World.h"

namespace engine {
namespace {

struct BuiltIn {
  std::string_view name;
  // A plain function pointer is enough because the lambdas capture nothing, which also lets the
  // table be constexpr.
  void (*run)(Object&);
};

constexpr std::array<BuiltIn, 4> kBuiltIns{{
    {"SetActive", [](Object& o) { o.SetActive(true); }},
    {"SetInactive", [](Object& o) { o.SetActive(false); }},
    {"ToggleActive", [](Object& o) { o.SetActive(!o.ActiveSelf()); }},
    {"Destroy", [](Object& o) { Destroy(&o); }},
}};

const BuiltIn* FindBuiltIn(std::string_view name) {
  for (const BuiltIn& b : kBuiltIns)
    if (b.name == name) return &b;
  return nullptr;
}

}  // namespace

void SceneEvent::Invoke() const {
  // A copy: a call may destroy the owner of this event.
  const std::vector<SceneEventCall> snapshot = calls;
  for (const SceneEventCall& call : snapshot) {
    Object* target = call.target.Get();
    // A target that is gone, perhaps destroyed by an earlier call in this list, is skipped without
    // an error.
    if (!target) continue;
    if (const BuiltIn* b = FindBuiltIn(call.operation)) {
      b->run(*target);
    } else if (const Operations::Binding found = Operations::Find(*target, call.operation)) {
      found.Invoke();
    } else {
      Log::Error("[SceneEvent] '{}' has no operation '{}'", target->Name(), call.operation);
    }
  }
}

std::string SceneEvent::Validate() const {
  for (const SceneEventCall& call : calls)
    if (!FindBuiltIn(call.operation) && !Operations::IsRegistered(call.operation))
      return "a scene event calls '" + call.operation + "', which is no operation";
  return {};
}

}  // namespace engine
