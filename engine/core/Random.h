#pragma once
// The one seeded generator of a world. The algorithm is fixed (splitmix-seeded xoshiro128**) and
// the range mapping is our own, so a seed gives the same numbers on every platform.
#include <glm/glm.hpp>

#include <cstdint>

namespace engine {

class RandomGenerator {
 public:
  explicit RandomGenerator(std::uint64_t seed = 1) { Seed(seed); }
  void Seed(std::uint64_t seed);
  std::uint32_t NextU32();
  // Integers from min up to but excluding max; max <= min gives min.
  int Range(int min, int max);
  // Floats from min to max, both ends included.
  float Range(float min, float max);
  float Value() { return Range(0.0f, 1.0f); }
  glm::vec3 InsideUnitSphere();
  glm::vec2 InsideUnitCircle();

 private:
  std::uint32_t s_[4];
};

// Static access to the current world's generator.
class Random {
 public:
  static int Range(int min, int max);
  static float Range(float min, float max);
  static float Value();
  static glm::vec3 InsideUnitSphere();
  static glm::vec2 InsideUnitCircle();
  static void InitState(std::uint64_t seed);
};

}  // namespace engine
