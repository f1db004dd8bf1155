/*
 * Lets tests check hook order by comparing one list of strings, each made of a component's label,
 * a dot and the hook name.
 */
#pragma once
// A behaviour that writes every hook it receives into a shared log, for order tests.
#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"

namespace test {

inline std::vector<std::string>& Calls() {
  // A static inside an inline function is one object for the whole program, so each test source
  // that includes this header sees the same log.
  static std::vector<std::string> calls;
  return calls;
}

class Recorder : public engine::Behaviour {
  ORVANE_COMPONENT(Recorder)
 public:
  std::string label = "r";
  engine::Ref<engine::Object> other;
  void Reflect(engine::Visitor& v) override {
    v("label", label);
    v("other", other);
  }
  void Awake() override { Log("Awake"); }
  void OnEnable() override { Log("OnEnable"); }
  void Start() override { Log("Start"); }
  void Update() override { Log("Update"); }
  void LateUpdate() override { Log("LateUpdate"); }
  void FixedUpdate() override { Log("FixedUpdate"); }
  void OnDisable() override { Log("OnDisable"); }
  void OnDestroy() override { Log("OnDestroy"); }
  // One hook reports both directions, so the flag picks the logged name.
  void OnApplicationPause(bool p) override { Log(p ? "Pause" : "Resume"); }

 private:
  void Log(const char* hook) { Calls().push_back(label + "." + hook); }
};

}  // namespace test
