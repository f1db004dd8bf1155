#pragma once
// Every colour the renderer is given (materials, lights, sky, fog, billboards, 2D quads) and
// every texture is sRGB, as colour pickers and image files are. Lighting and fog are computed
// in linear space and the result is encoded back to sRGB for the screen; 2D quads are blended
// in sRGB directly, as UI art expects. Both directions use the 2.2 power curve, here and in the
// shaders, so a colour that is only passed through comes out as it went in.
#include <glm/glm.hpp>

namespace engine {

inline glm::vec3 SrgbToLinear(const glm::vec3& c) { return glm::pow(glm::max(c, glm::vec3(0.0f)), glm::vec3(2.2f)); }
inline glm::vec3 LinearToSrgb(const glm::vec3& c) {
  return glm::pow(glm::max(c, glm::vec3(0.0f)), glm::vec3(1.0f / 2.2f));
}

}  // namespace engine
