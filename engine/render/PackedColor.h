#pragma once
// A colour as four bytes r, g, b, a in memory order, the vertex format of the batched passes.
#include <glm/glm.hpp>

#include <cstdint>

namespace engine {

inline std::uint32_t PackColor(const glm::vec4& c) {
  const glm::vec4 b = glm::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f;
  return static_cast<std::uint32_t>(b.r) | (static_cast<std::uint32_t>(b.g) << 8) |
         (static_cast<std::uint32_t>(b.b) << 16) | (static_cast<std::uint32_t>(b.a) << 24);
}

}  // namespace engine
