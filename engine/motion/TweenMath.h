#pragma once
// Offset shapes for position tweens: jump arcs, shakes and punches. Each is a pure function of
// normalised time t in [0, 1] (clamped), zero at t = 0 and t = 1, so a tween adds it to its eased
// base position and lands exactly on its target.
#include <glm/glm.hpp>

#include <cstdint>

namespace engine {

struct ShakeSettings {
  glm::vec3 strength{1.0f};  // largest offset on each axis at the start, in world units
  int vibrato = 10;          // direction changes over the whole tween (at least 1)
  float randomness = 90.0f;  // degrees: 0 swings back and forth on one line, 180 picks any direction
  std::uint64_t seed = 0;    // same seed, same shake
  bool fadeOut = true;       // reach shrinks to zero over the tween; false keeps full strength to the last swing
};

struct PunchSettings {
  glm::vec3 punch{0.0f, 1.0f, 0.0f};  // first and largest swing, in world units
  int vibrato = 10;                   // half-swings over the whole tween (at least 1)
  float elasticity = 1.0f;            // 0: never swings back past the start; 1: swings back as far
};

class TweenMath {
 public:
  // Height above the straight path of `jumps` equal hops, each a sin arc of the given height;
  // apex halfway through each hop, zero at the start, between hops and at the end.
  static float JumpHeight(float t, float height, int jumps);
  // The straight line from `from` to `to` at progress `progress` (eased by the caller), lifted by
  // JumpHeight(t) along `up`. Progress and arc take separate times so the arc stays symmetric.
  static glm::vec3 JumpPosition(glm::vec3 from, glm::vec3 to, float progress, float t, float height, int jumps,
                                glm::vec3 up = {0.0f, 1.0f, 0.0f});

  // Deterministic shake, zero at t = 0 and t = 1; with fadeOut it dies away linearly.
  static glm::vec3 ShakeOffset(float t, const ShakeSettings& settings);

  // A swing towards `punch` and back, oscillating and dying away to zero at t = 1.
  static glm::vec3 PunchOffset(float t, const PunchSettings& settings);
};

}  // namespace engine
