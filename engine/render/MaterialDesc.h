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
};

}  // namespace engine
