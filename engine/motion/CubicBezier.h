#pragma once
// One cubic Bézier piece in power form, so evaluation is a few multiply-adds (hot in spline lookups).
#include <glm/glm.hpp>

namespace engine {

struct CubicBezier {
  glm::vec3 a{0.0f}, b{0.0f}, c{0.0f}, d{0.0f};  // P(t) = ((a t + b) t + c) t + d

  // From the four control points: start, start's out-handle, end's in-handle, end (all absolute).
  static CubicBezier FromControlPoints(glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, glm::vec3 p3) {
    CubicBezier s;
    s.d = p0;
    s.c = 3.0f * (p1 - p0);
    s.b = 3.0f * (p2 - 2.0f * p1 + p0);
    s.a = p3 - 3.0f * p2 + 3.0f * p1 - p0;
    return s;
  }

  glm::vec3 Position(float t) const { return ((a * t + b) * t + c) * t + d; }
  // dP/dt: not unit length; zero where a handle is zero at an end.
  glm::vec3 Derivative(float t) const { return (3.0f * a * t + 2.0f * b) * t + c; }
};

}  // namespace engine
