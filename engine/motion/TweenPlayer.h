#pragma once
// Plays a list of tweens on its object from content, one after another, optionally forever:
// doors, bobbing pickups, look-at scenes.
//   {"type": "TweenPlayer", "loop": true, "steps": [
//     {"kind": "Jump", "to": [0, 0, 3], "height": 1, "jumps": 2, "duration": 1.2},
//     {"kind": "Rotate", "rotation": [0, 180, 0], "duration": 0.5, "ease": "InOutSine"},
//     {"kind": "Shake", "strength": [0.2, 0.2, 0.2], "vibrato": 12, "duration": 0.4, "delay": 0.3}]}
// Positions are world positions for Move and Jump, local for LocalMove; rotations are Euler degrees.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/motion/EaseCurve.h"
#include "engine/motion/Easing.h"
#include "engine/motion/TweenHandle.h"

namespace engine {

enum class TweenStepKind { Move, LocalMove, Jump, Rotate, LocalRotate, Scale, Shake };
template <>
struct EnumNames<TweenStepKind> {
  static constexpr EnumEntry entries[] = {{"Move", 0},        {"LocalMove", 1}, {"Jump", 2}, {"Rotate", 3},
                                          {"LocalRotate", 4}, {"Scale", 5},     {"Shake", 6}};
};

struct TweenStep {
  TweenStepKind kind = TweenStepKind::Move;
  glm::vec3 to{0.0f};              // Move, LocalMove, Jump, Scale
  glm::quat rotation{1, 0, 0, 0};  // Rotate, LocalRotate
  float duration = 1.0f;           // seconds
  float delay = 0.0f;              // seconds before this step moves
  Ease ease = Ease::OutQuad;
  AssetRef<EaseCurve> curve;  // replaces the ease when set
  float height = 1.0f;        // Jump
  int jumps = 1;              // Jump
  glm::vec3 strength{0.3f};   // Shake
  int vibrato = 10;           // Shake
  float randomness = 90.0f;   // Shake, degrees
  bool fadeOut = true;        // Shake
  void Reflect(Visitor& v) {
    v("kind", kind);
    v("to", to);
    v("rotation", rotation);
    v("duration", duration);
    v("delay", delay);
    v("ease", ease);
    v("curve", curve);
    v("height", height);
    v("jumps", jumps);
    v("strength", strength);
    v("vibrato", vibrato);
    v("randomness", randomness);
    v("fadeOut", fadeOut);
  }
};

class TweenPlayer : public Behaviour {
  ORVANE_COMPONENT(TweenPlayer)
 public:
  std::vector<TweenStep> steps;
  bool loop = false;
  bool unscaledTime = false;

  void Reflect(Visitor& v) override {
    v("steps", steps);
    v("loop", loop);
    v("unscaledTime", unscaledTime);
  }
  std::string Validate() const override;

  void Start() override { PlayStep(0); }
  void OnDisable() override { current_.Kill(); }
  int Passes() const { return passes_; }  // completed runs through the list

 private:
  void PlayStep(std::size_t index);
  TweenHandle StartTween(const TweenStep& step);

  TweenHandle current_;
  int passes_ = 0;
};

}  // namespace engine
