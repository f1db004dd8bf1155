/*
 * Produces repeatable random numbers from a 64-bit seed and maps them to ranges and to points in a
 * sphere or circle. The static Random functions draw from the current world's generator, so a draw
 * by one caller shifts what later callers get.
 */
#include "engine/core/Random.h"

#include <cmath>

#include "engine/core/World.h"

namespace engine {

void RandomGenerator::Seed(std::uint64_t seed) {
  for (auto& s : s_) {
    seed += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = seed;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    // The low bit is forced on because a state of four zero words would yield zeros forever.
    s = static_cast<std::uint32_t>((z ^ (z >> 31)) >> 16) | 1u;
  }
}

std::uint32_t RandomGenerator::NextU32() {
  auto rotl = [](std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); };
  const std::uint32_t result = rotl(s_[1] * 5, 7) * 9;
  const std::uint32_t t = s_[1] << 9;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = rotl(s_[3], 11);
  return result;
}

int RandomGenerator::Range(int min, int max) {
  if (max <= min) return min;
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  // Multiply and shift scales the draw without a modulo. For Range(0, 10) a draw of 2147483648
  // gives 21474836480 >> 32 = 5.
  return static_cast<int>(min + static_cast<std::int64_t>((static_cast<std::uint64_t>(NextU32()) * span) >> 32));
}

float RandomGenerator::Range(float min, float max) {
  // Dividing by the largest draw lets u reach exactly 1, so max can be returned.
  const double u = static_cast<double>(NextU32()) / 4294967295.0;
  return static_cast<float>(min + (static_cast<double>(max) - min) * u);
}

glm::vec3 RandomGenerator::InsideUnitSphere() {
  for (;;) {
    glm::vec3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    // Points outside are thrown away to keep the spread even, so the number of draws per call
    // varies.
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

glm::vec2 RandomGenerator::InsideUnitCircle() {
  for (;;) {
    glm::vec2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

int Random::Range(int min, int max) { return World::Current().Rng().Range(min, max); }
float Random::Range(float min, float max) { return World::Current().Rng().Range(min, max); }
float Random::Value() { return World::Current().Rng().Value(); }
glm::vec3 Random::InsideUnitSphere() { return World::Current().Rng().InsideUnitSphere(); }
glm::vec2 Random::InsideUnitCircle() { return World::Current().Rng().InsideUnitCircle(); }
void Random::InitState(std::uint64_t seed) { World::Current().Rng().Seed(seed); }

}  // namespace engine
