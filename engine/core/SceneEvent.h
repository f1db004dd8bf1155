#pragma once
// A designer-bound event: a list of calls set up in content, run in order by Invoke. Each call
// names a target object and what to do with it: "SetActive", "SetInactive", "ToggleActive",
// "Destroy", or a named operation of one of its behaviours (engine/core/Operations.h).
//   "onStop": {"calls": [{"target": "Train/Smoke", "operation": "SetInactive"},
//                        {"target": "Station", "operation": "OpenBarrier"}]}
#include <string>
#include <vector>

#include "engine/core/Reflect.h"

namespace engine {

struct SceneEventCall {
  Ref<Object> target;
  std::string operation;
  void Reflect(Visitor& v) {
    v("target", target);
    v("operation", operation);
  }
};

struct SceneEvent {
  std::vector<SceneEventCall> calls;
  void Reflect(Visitor& v) { v("calls", calls); }

  // Runs every call whose target still lives; a call naming an operation the target does not
  // offer logs an error and the rest still run.
  void Invoke() const;
  // An error text for the first call naming an operation nobody registered; empty when fine.
  std::string Validate() const;
  bool Empty() const { return calls.empty(); }
};

}  // namespace engine
