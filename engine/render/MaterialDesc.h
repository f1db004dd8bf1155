#pragma once
// How a mesh looks. Colours are sRGB (see ColorSpace.h).
#include <glm/glm.hpp>

#include "engine/render/RenderHandle.h"

namespace engine {

struct MaterialDesc {
  glm::vec4 color{1.0f};  // sRGB, alpha used only when transparent; multiplies the texture
  TextureId texture;      // null: plain colour
  bool lit = true;        // false: colour and texture as they are, no light or shadow
  bool castShadows = true;
  bool receiveShadows = true;
  bool transparent = false;  // alpha blended after opaque geometry, sorted back to front
  // Strength (0 none, 1 full) of a glint: a band of light that sweeps over each instance about
  // every kGlintPeriod seconds, each instance at its own moment (picked from its position).
  float glint = 0.0f;
  static constexpr float kGlintPeriod = 2.4f;
};

}  // namespace engine
