#pragma once
// A world with the physics component layer and one-line builders for collider objects, plus a
// behaviour that writes every trigger callback it gets into a shared list.
#include <functional>
#include <string>
#include <vector>

#include "engine/app/EngineWorld.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace physics_test {

// Lines like "Enter Trigger<-Ball" (callback, receiving object, other collider's object).
class TriggerRecorder final : public engine::Behaviour {
  ORVANE_COMPONENT(TriggerRecorder)
 public:
  std::vector<std::string>* log = nullptr;
  std::function<void(engine::Collider&)> onEnter;  // optional action inside OnTriggerEnter

  void OnTriggerEnter(engine::Collider& other) override {
    Write("Enter", other);
    if (onEnter) onEnter(other);
  }
  void OnTriggerStay(engine::Collider& other) override { Write("Stay", other); }
  void OnTriggerExit(engine::Collider& other) override { Write("Exit", other); }

 private:
  void Write(const char* what, engine::Collider& other) {
    if (log) log->push_back(std::string(what) + " " + GetObject().Name() + "<-" + other.GetObject().Name());
  }
};

class ComponentScene {
 public:
  explicit ComponentScene(float frameDelta = 1.0f / 60.0f) : world(engine::WorldOptions{.frameDelta = frameDelta}) {}

  std::vector<std::string> log;  // before the world: teardown exits still write here
  engine::EngineWorld world;

  engine::PhysicsSystem& Physics() { return world.GetSubsystem<engine::PhysicsSystem>(); }

  template <class C>
  C* Make(const std::string& name, glm::vec3 position, bool trigger = false, engine::Object* parent = nullptr) {
    engine::Object* o = world.CreateObject(name, parent);
    o->GetTransform().SetPosition(position);
    o->SetActive(false);  // fields first, then the body
    C* c = o->AddComponent<C>();
    c->isTrigger = trigger;
    return c;
  }
  // Switches the object on, creating its body.
  template <class C>
  C* On(C* c) {
    c->GetObject().SetActive(true);
    return c;
  }
  engine::Rigidbody* AddBody(engine::Object& o, bool kinematic) {
    auto* rb = o.AddComponent<engine::Rigidbody>();
    rb->isKinematic = kinematic;
    return rb;
  }
  TriggerRecorder* Record(engine::Object& o) {
    auto* r = o.AddComponent<TriggerRecorder>();
    r->log = &log;
    return r;
  }
  // One frame of exactly one fixed step.
  void StepOnce() { world.Step(world.Clock().fixedDeltaTime); }
  std::string TakeLog() {
    std::string s;
    for (auto& line : log) s += (s.empty() ? "" : ", ") + line;
    log.clear();
    return s;
  }
};

}  // namespace physics_test
