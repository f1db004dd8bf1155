#pragma once
// The tween API for game code, on the current world's TweenSystem:
//   Tweens::Jump(miner, stand, 1.2f, 1, 0.6f).OnComplete([this] { Land(); });
//   Tweens::ShakePosition(block, 0.3f, {0.1f, 0.1f, 0.1f}, 20, 90.0f, false, true);
//   Tweens::Float(0, coins, 1.0f, [label](float v) { label->SetText(v); }).Ease(Ease::OutCubic);
// Every call returns a TweenHandle for Ease, Delay, OnComplete, Unscaled, Replace and Kill.
// Durations and delays are seconds; positions, heights and strengths are world units (local ones
// for LocalMove and ShakePosition).
#include "engine/motion/TweenSystem.h"

namespace engine {

class Tweens {
 public:
  // Makes room for `count` concurrent tweens so starting them allocates nothing.
  static void Reserve(std::size_t count) { System().Reserve(count); }
  static std::size_t ActiveCount() { return System().ActiveCount(); }

  static TweenHandle Move(Object& target, glm::vec3 to, float duration) { return System().Move(target, to, duration); }
  static TweenHandle LocalMove(Object& target, glm::vec3 to, float duration) {
    return System().LocalMove(target, to, duration);
  }
  static TweenHandle Jump(Object& target, glm::vec3 to, float height, int jumps, float duration) {
    return System().Jump(target, to, height, jumps, duration);
  }
  static TweenHandle Rotate(Object& target, glm::quat to, float duration) {
    return System().Rotate(target, to, duration);
  }
  static TweenHandle LocalRotate(Object& target, glm::quat to, float duration) {
    return System().LocalRotate(target, to, duration);
  }
  static TweenHandle LookAt(Object& target, glm::vec3 direction, float duration, glm::vec3 up = {0.0f, 1.0f, 0.0f}) {
    return System().LookAt(target, direction, duration, up);
  }
  static TweenHandle Scale(Object& target, glm::vec3 to, float duration) {
    return System().Scale(target, to, duration);
  }
  static TweenHandle ShakePosition(Object& target, float duration, glm::vec3 strength, int vibrato = 10,
                                   float randomness = 90.0f, bool snapping = false, bool fadeOut = true) {
    return System().ShakePosition(target, duration, strength, vibrato, randomness, snapping, fadeOut);
  }
  static TweenHandle Float(float from, float to, float duration, TweenValueSetter setter) {
    return System().Float(from, to, duration, std::move(setter));
  }
  static TweenHandle Float(Object& owner, float from, float to, float duration, TweenValueSetter setter) {
    return System().Float(owner, from, to, duration, std::move(setter));
  }

  static int Kill(const Object& target) { return System().Kill(target); }
  static void KillAll() { System().KillAll(); }

  static TweenSystem& System();
};

}  // namespace engine
