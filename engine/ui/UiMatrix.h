#pragma once
// 2D affine maps of the canvas (3x3, column vectors), in canvas units with the origin top-left and
// y down. Rect transforms chain them so a parent's scale and rotation carry into its children.
#include <glm/glm.hpp>

namespace engine {

struct UiMatrix {
  static glm::mat3 Translate(glm::vec2 t) {
    glm::mat3 m(1.0f);
    m[2] = glm::vec3(t, 1.0f);
    return m;
  }
  static glm::mat3 Scale(glm::vec2 s) {
    glm::mat3 m(1.0f);
    m[0][0] = s.x;
    m[1][1] = s.y;
    return m;
  }
  // Counter-clockwise on screen, as designers read an angle, although y grows downwards.
  static glm::mat3 Rotate(float degrees) {
    const float r = glm::radians(degrees), c = glm::cos(r), s = glm::sin(r);
    glm::mat3 m(1.0f);
    m[0] = {c, -s, 0.0f};
    m[1] = {s, c, 0.0f};
    return m;
  }
  static glm::vec2 Apply(const glm::mat3& m, glm::vec2 p) { return glm::vec2(m * glm::vec3(p, 1.0f)); }
};

}  // namespace engine
