#pragma once
// Sets parameters of the Animator on its object on a timeline: look-at scenes, attract modes and
// tests drive a character without game code.
//   {"type": "AnimatorScript", "length": 8, "loop": true, "cues": [
//     {"time": 1, "parameter": "Speed", "kind": "Float", "value": 1},
//     {"time": 4, "parameter": "Swing", "kind": "Trigger"}]}
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/motion/AnimatorController.h"

namespace engine {

class Animator;

struct AnimatorCue {
  float time = 0.0f;  // seconds from the start of the timeline
  std::string parameter;
  AnimatorParameterType kind = AnimatorParameterType::Float;
  float value = 0.0f;  // floats; bools are on when not 0
  void Reflect(Visitor& v) {
    v("time", time);
    v("parameter", parameter);
    v("kind", kind);
    v("value", value);
  }
};

class AnimatorScript : public Behaviour {
  ORVANE_COMPONENT(AnimatorScript)
 public:
  std::vector<AnimatorCue> cues;  // in time order
  float length = 0.0f;            // seconds of one pass; loops restart from 0 after it
  bool loop = true;

  void Reflect(Visitor& v) override {
    v("cues", cues);
    v("length", length);
    v("loop", loop);
  }
  std::string Validate() const override;

  void Update() override;

 private:
  void Apply(const AnimatorCue& cue, Animator& animator) const;

  float clock_ = 0.0f;
  std::size_t next_ = 0;
};

}  // namespace engine
