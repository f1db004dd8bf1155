#pragma once
// Checks of designer numbers shared by the colliders, the rigidbody and body descriptions: one
// line naming the field, or empty.
#include <fmt/format.h>

#include <cmath>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

namespace engine {

inline std::string CheckPositive(std::string_view name, float v) {
  if (std::isfinite(v) && v > 0.0f) return {};
  return fmt::format("{} must be > 0 (got {})", name, v);
}

inline std::string CheckNonNegative(std::string_view name, float v) {
  if (std::isfinite(v) && v >= 0.0f) return {};
  return fmt::format("{} must be >= 0 (got {})", name, v);
}

inline std::string CheckFiniteCenter(glm::vec3 c) {
  if (std::isfinite(c.x) && std::isfinite(c.y) && std::isfinite(c.z)) return {};
  return fmt::format("center must be finite (got [{}, {}, {}])", c.x, c.y, c.z);
}

}  // namespace engine
