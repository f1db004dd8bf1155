#pragma once
#include <glm/glm.hpp>

namespace engine {

// An RGBA colour, each channel 0..1. In content: "#RRGGBB", "#RRGGBBAA" or [r, g, b(, a)].
struct Color {
  float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
  glm::vec4 ToVec4() const { return {r, g, b, a}; }
  glm::vec3 ToVec3() const { return {r, g, b}; }  // alpha dropped
  friend bool operator==(const Color&, const Color&) = default;
};

// A set of physics layers, one bit per layer. In content: a list of layer names.
struct LayerMask {
  unsigned value = 0;
  bool Contains(int layer) const { return (value >> layer) & 1u; }
  friend bool operator==(const LayerMask&, const LayerMask&) = default;
};

}  // namespace engine
