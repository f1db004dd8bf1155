#pragma once
// Everything one frame needs to know about the camera, the light and the atmosphere.
// Colours are sRGB (see ColorSpace.h); distances in world units.
#include <glm/glm.hpp>

namespace engine {

struct FrameSettings {
  glm::mat4 view{1.0f};
  glm::mat4 projection{1.0f};
  glm::vec3 cameraPosition{0.0f};
  glm::ivec2 viewportSize{540, 960};  // pixels of the view the frame goes to
  glm::ivec2 viewportOrigin{0};       // its bottom-left corner in the drawable (bars around a letterboxed view)

  glm::vec3 lightDirection{-0.4f, -1.0f, -0.3f};  // the way the light travels; need not be unit length
  glm::vec3 lightColor{1.0f, 0.96f, 0.9f};
  float lightIntensity = 1.0f;
  glm::vec3 ambient{0.35f, 0.38f, 0.45f};

  glm::vec3 skyTop{0.25f, 0.5f, 0.9f};
  glm::vec3 skyHorizon{0.75f, 0.85f, 0.95f};
  glm::vec3 skyBottom{0.45f, 0.45f, 0.5f};

  glm::vec3 fogColor{0.75f, 0.85f, 0.95f};
  float fogStart = 40.0f;  // fog begins at this distance from the camera...
  float fogEnd = 120.0f;   // ...and hides everything from here on; end <= start turns fog off

  float shadowDistance = 40.0f;  // shadows are drawn this far from the camera; 0 turns them off

  double time = 0.0;  // game seconds, for materials that move by themselves (glints)

  // lightDirection at unit length; straight down when it has no length to speak of.
  glm::vec3 UnitLightDirection() const {
    const float length = glm::length(lightDirection);
    return length > 1e-6f ? lightDirection / length : glm::vec3(0.0f, -1.0f, 0.0f);
  }
};

}  // namespace engine
