#pragma once
// Plays an AnimatorController on its object: keeps the parameters, runs the current state's pose
// tracks on child transforms, takes transitions when their conditions hold and fires animation
// events. Stepped by the AnimatorSystem in the animate phase (after routines, before LateUpdate).
//   {"type": "Animator", "controller": "tables/MinerAnimator.json"}
//
// Parameters are addressed by id: hash a name once (StringToHash) and keep the int. A trigger
// stays set until a transition uses it, and is consumed by that one transition.
// Events fire once each time the state's normalised time passes them, so once per loop: one at
// time 0 fires on entering the state and at each new loop, one at time 1 at each loop's end.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/motion/AnimationEvents.h"
#include "engine/motion/AnimatorController.h"

namespace engine {

class Animator : public Behaviour {
  ORVANE_COMPONENT(Animator)
 public:
  AssetRef<AnimatorController> controller;
  float speed = 1.0f;
  bool unscaledTime = false;  // animate on the real clock (menus during a pause)

  void Reflect(Visitor& v) override {
    v("controller", controller);
    v("speed", speed);
    v("unscaledTime", unscaledTime);
  }
  // Every event operation must exist on a behaviour of this object.
  std::string Validate() const override;

  static int StringToHash(std::string_view name);  // FNV-1a, stable across runs

  void SetFloat(int id, float value);
  void SetBool(int id, bool value);
  void SetTrigger(int id);
  void ResetTrigger(int id);
  float GetFloat(int id) const;
  bool GetBool(int id) const;  // bools and triggers
  void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
  void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
  void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
  void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }

  // Jumps to a state at once (no blend); false for an unknown name.
  bool Play(std::string_view state);
  const std::string& CurrentStateName() const;
  float NormalizedTime() const { return normalized_; }  // grows past 1 while a state loops
  bool InTransition() const { return blending_; }

  // Any event this animator fires, after the named operation ran: (animator, operation).
  Event<Animator&, const std::string&> EventFired;

  // Binds the controller (parameters, child transforms, event handlers); Awake does this. Call
  // again after changing the controller from code.
  void Bind();
  void Step(float dt);

  void Awake() override {
    if (bound_ != controller.Get()) Bind();
  }
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AnimatorSystem;
  struct Parameter {
    int hash;
    AnimatorParameterType type;
    float value;  // floats; bools and triggers as 0 or 1
  };
  struct Target {
    Ref<Object> object;
    glm::vec3 restPosition{0.0f}, restScale{1.0f};
    glm::quat restRotation{1, 0, 0, 0};
    std::uint8_t channels = 0;  // which channels some state animates
  };
  struct Pose {
    glm::vec3 position, scale;
    glm::quat rotation;
  };
  struct BoundEvent {
    float time;
    Ref<Behaviour> behaviour;
    const AnimationEvents::Operation* operation;
  };
  struct StateBinding {
    std::vector<int> trackTargets;  // per track: index into targets_
    std::vector<BoundEvent> events;
  };

  Parameter* FindParameter(int hash);
  const Parameter* FindParameter(int hash) const;
  bool ConditionsHold(const AnimatorController::CompiledTransition& t) const;
  void CheckTransitions();
  void BindStates();
  int TargetFor(const std::string& path, const std::string& state);
  float Advance(int state, float dt) const;
  void Enter(int state, float blend);
  void FireEvents(float previous, float current);
  void EvaluateState(int state, float normalized, std::vector<Pose>& out) const;
  void ApplyPose();
  float ClampedTime(int state, float normalized) const;

  const AnimatorController* bound_ = nullptr;
  std::vector<Parameter> parameters_;
  std::vector<Target> targets_;
  std::vector<StateBinding> states_;
  std::vector<Pose> pose_, fromPose_;
  int current_ = 0;
  float normalized_ = 0.0f;
  int from_ = -1;
  float fromNormalized_ = 0.0f;
  bool blending_ = false;
  float blendElapsed_ = 0.0f, blendDuration_ = 0.0f;
  bool fresh_ = true;  // the current state was just entered: events at time 0 are still due
  std::int32_t systemSlot_ = -1;
};

}  // namespace engine
