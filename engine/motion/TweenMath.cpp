#include "engine/motion/TweenMath.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

float ClampUnit(float t) { return t > 0.0f ? std::min(t, 1.0f) : 0.0f; }  // NaN → 0

// splitmix64: a tiny stateless mixer, so each shake key is its own pure function of (seed, key).
std::uint64_t Mix(std::uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

float UnitFloat(std::uint64_t bits) { return static_cast<float>(bits >> 40) / static_cast<float>(1u << 24); }

glm::vec3 RandomDirection(std::uint64_t key) {
  const float z = 2.0f * UnitFloat(Mix(key)) - 1.0f;
  const float angle = 2.0f * kPi * UnitFloat(Mix(key ^ 0x5851F42D4C957F2Dull));
  const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
  return {r * std::cos(angle), r * std::sin(angle), z};
}

// Tilts `direction` by up to `maxAngle` radians towards a random side.
glm::vec3 Tilt(glm::vec3 direction, float maxAngle, std::uint64_t key) {
  glm::vec3 axis = glm::cross(direction, RandomDirection(key));
  if (glm::dot(axis, axis) < 1e-8f) axis = glm::cross(direction, glm::vec3(0.3f, 0.9f, 0.3f));
  axis = glm::normalize(axis);
  const float angle = maxAngle * UnitFloat(Mix(key ^ 0x2545F4914F6CDD1Dull));
  return direction * std::cos(angle) + glm::cross(axis, direction) * std::sin(angle);
}

// Key 0 and the last key rest at zero; inner keys swing alternately either way along one base
// axis, each tilted by up to `randomness`, with a linearly shrinking reach.
glm::vec3 ShakeKey(int key, int keys, const ShakeSettings& s) {
  if (key <= 0 || key >= keys) return glm::vec3(0.0f);
  const glm::vec3 base = RandomDirection(Mix(s.seed));
  const float side = key % 2 == 0 ? 1.0f : -1.0f;
  const float maxAngle = std::clamp(s.randomness, 0.0f, 180.0f) * (kPi / 180.0f);
  const glm::vec3 direction = Tilt(side * base, maxAngle, Mix(s.seed + static_cast<std::uint64_t>(key)));
  const float reach = s.fadeOut ? 1.0f - static_cast<float>(key) / static_cast<float>(keys) : 1.0f;
  return s.strength * direction * reach;
}

}  // namespace

float TweenMath::JumpHeight(float t, float height, int jumps) {
  const float hops = static_cast<float>(std::max(1, jumps)) * ClampUnit(t);
  const float withinHop = hops - std::floor(hops);
  return height * std::sin(kPi * withinHop);
}

glm::vec3 TweenMath::JumpPosition(glm::vec3 from, glm::vec3 to, float progress, float t, float height, int jumps,
                                  glm::vec3 up) {
  return from + (to - from) * progress + up * JumpHeight(t, height, jumps);
}

glm::vec3 TweenMath::ShakeOffset(float t, const ShakeSettings& settings) {
  const int keys = std::max(1, settings.vibrato) + 1;
  const float u = ClampUnit(t) * static_cast<float>(keys);
  const int key = std::min(static_cast<int>(u), keys - 1);
  const float f = u - static_cast<float>(key);
  const float blend = f * f * (3.0f - 2.0f * f);  // smooth between keys, no velocity jumps
  return glm::mix(ShakeKey(key, keys, settings), ShakeKey(key + 1, keys, settings), blend);
}

glm::vec3 TweenMath::PunchOffset(float t, const PunchSettings& settings) {
  const float time = ClampUnit(t);
  float swing = std::sin(time * static_cast<float>(std::max(1, settings.vibrato)) * kPi);
  if (swing < 0.0f) swing *= std::clamp(settings.elasticity, 0.0f, 1.0f);
  return settings.punch * swing * (1.0f - time);
}

}  // namespace engine
