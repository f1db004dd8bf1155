#pragma once
// An animation state machine, loaded from content/tables (format in docs/motion-content.md):
// parameters (float, bool, trigger), states with procedural pose tracks for child transforms
// and events at normalised times, and transitions with conditions, exit times and blends.
// Names are resolved to indices once, when the table is validated.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <string>
#include <vector>

#include "engine/data/Asset.h"

namespace engine {

enum class AnimatorParameterType { Float, Bool, Trigger };
template <>
struct EnumNames<AnimatorParameterType> {
  static constexpr EnumEntry entries[] = {{"Float", 0}, {"Bool", 1}, {"Trigger", 2}};
};

// If: a bool is true or a trigger is set. IfNot: a bool is false. Greater/Less: a float against the threshold.
enum class ConditionMode { If, IfNot, Greater, Less };
template <>
struct EnumNames<ConditionMode> {
  static constexpr EnumEntry entries[] = {{"If", 0}, {"IfNot", 1}, {"Greater", 2}, {"Less", 3}};
};

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Float;
  float defaultFloat = 0.0f;
  bool defaultBool = false;
  void Reflect(Visitor& v) {
    v("name", name);
    v("type", type);
    v("defaultFloat", defaultFloat);
    v("defaultBool", defaultBool);
  }
};

struct VectorKey {
  float time = 0.0f;  // normalised state time, 0..1
  glm::vec3 value{0.0f};
  void Reflect(Visitor& v) {
    v("time", time);
    v("value", value);
  }
};

struct RotationKey {
  float time = 0.0f;            // normalised state time, 0..1
  glm::quat value{1, 0, 0, 0};  // content writes Euler degrees
  void Reflect(Visitor& v) {
    v("time", time);
    v("value", value);
  }
};

// Local position, rotation and scale keys for one transform, found by path from the animator's
// object ("" is the object itself, "Body/ArmR" a grandchild). Channels without keys keep the rest pose.
struct PoseTrack {
  std::string path;
  std::vector<VectorKey> position;
  std::vector<RotationKey> rotation;
  std::vector<VectorKey> scale;
  void Reflect(Visitor& v) {
    v("path", path);
    v("position", position);
    v("rotation", rotation);
    v("scale", scale);
  }
};

struct AnimationEventDef {
  float time = 0.0f;      // normalised state time, 0..1
  std::string operation;  // registered with AnimationEvents
  void Reflect(Visitor& v) {
    v("time", time);
    v("operation", operation);
  }
};

struct AnimatorStateDef {
  std::string name;
  float duration = 1.0f;  // seconds for one pass
  bool loop = true;
  float speed = 1.0f;
  std::vector<PoseTrack> tracks;
  std::vector<AnimationEventDef> events;
  void Reflect(Visitor& v) {
    v("name", name);
    v("duration", duration);
    v("loop", loop);
    v("speed", speed);
    v("tracks", tracks);
    v("events", events);
  }
};

struct TransitionCondition {
  std::string parameter;
  ConditionMode mode = ConditionMode::If;
  float threshold = 0.0f;
  void Reflect(Visitor& v) {
    v("parameter", parameter);
    v("mode", mode);
    v("threshold", threshold);
  }
};

struct AnimatorTransitionDef {
  std::string from;  // a state name, or "Any"
  std::string to;
  std::vector<TransitionCondition> conditions;  // all must hold
  bool hasExitTime = false;
  float exitTime = 1.0f;        // normalised time of the source state after which it may leave
  float blendDuration = 0.15f;  // seconds of cross-fade
  void Reflect(Visitor& v) {
    v("from", from);
    v("to", to);
    v("conditions", conditions);
    v("hasExitTime", hasExitTime);
    v("exitTime", exitTime);
    v("blendDuration", blendDuration);
  }
};

class AnimatorController : public Asset {
  ORVANE_ASSET(AnimatorController)
 public:
  static constexpr int kAnyState = -1;

  std::vector<AnimatorParameter> parameters;
  std::string defaultState;  // empty: the first state
  std::vector<AnimatorStateDef> states;
  std::vector<AnimatorTransitionDef> transitions;

  void Reflect(Visitor& v) override {
    v("parameters", parameters);
    v("defaultState", defaultState);
    v("states", states);
    v("transitions", transitions);
    compiled_ = false;
  }
  // Checks names and values and resolves them; empty when usable. Controllers built in code
  // call it after filling the fields.
  std::string Validate() const override;

  // Resolved indices, valid after a successful Validate.
  struct CompiledCondition {
    int parameter;
    ConditionMode mode;
    float threshold;
  };
  struct CompiledTransition {
    int from, to;
    std::vector<CompiledCondition> conditions;
    bool hasExitTime;
    float exitTime, blendDuration;
  };
  bool IsCompiled() const { return compiled_; }
  int DefaultStateIndex() const { return defaultIndex_; }
  int StateIndex(const std::string& name) const;
  int ParameterIndex(const std::string& name) const;
  const std::vector<CompiledTransition>& Transitions() const { return compiledTransitions_; }

 private:
  std::string Check() const;
  std::string CheckState(const AnimatorStateDef& state, std::size_t index) const;
  std::string CheckTransition(const AnimatorTransitionDef& t, std::size_t index) const;

  mutable bool compiled_ = false;
  mutable int defaultIndex_ = 0;
  mutable std::vector<CompiledTransition> compiledTransitions_;
};

}  // namespace engine
