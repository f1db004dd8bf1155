#pragma once
// Splines shared by the spline and extrusion tests, and an independent reference length.
#include <glm/glm.hpp>

#include <algorithm>
#include <vector>

#include "engine/motion/BezierSpline.h"

namespace engine::test {

// A bend whose handles are wildly uneven: a long pull out of the first point, a stub at the
// second, then a corner with zero handles. Parameter speed varies by orders of magnitude.
inline BezierSpline UnevenSpline() {
  return BezierSpline({{{0, 0, 0}, {0, 0, 0}, {9, 0, 0}},
                       {{10, 0, 6}, {-0.1f, 0, 0}, {0.1f, 0, 0}},
                       {{14, 2, 12}, {0, 0, 0}, {0, 0, 0}},
                       {{4, 0, 16}, {6, 0, -1}, {-3, 0, 1}}});
}

// A smooth S in the ground plane with matched handles.
inline BezierSpline SCurve() {
  return BezierSpline(
      {{{0, 0, 0}, {0, 0, -2}, {0, 0, 2}}, {{4, 0, 6}, {-2, 0, -2}, {2, 0, 2}}, {{8, 0, 12}, {0, 0, -2}, {0, 0, 2}}});
}

// Bernstein form, written apart from the engine's power form so the two check each other.
inline glm::vec3 Bernstein(glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, glm::vec3 p3, float t) {
  const float u = 1.0f - t;
  return u * u * u * p0 + 3.0f * u * u * t * p1 + 3.0f * u * t * t * p2 + t * t * t * p3;
}

// A fine polyline through the curve with its running length: the yardstick the engine's table is
// measured against.
class ReferencePath {
 public:
  explicit ReferencePath(const BezierSpline& spline, int stepsPerPiece = 20000) {
    const auto& pts = spline.Points();
    const std::size_t pieces = spline.Closed() ? pts.size() : pts.size() - 1;
    points_.push_back(pts.front().position);
    distances_.push_back(0.0);
    for (std::size_t i = 0; i < pieces; ++i) {
      const BezierPoint& a = pts[i];
      const BezierPoint& b = pts[(i + 1) % pts.size()];
      for (int k = 1; k <= stepsPerPiece; ++k) {
        const glm::dvec3 p = Bernstein(a.position, a.position + a.outHandle, b.position + b.inHandle, b.position,
                                       static_cast<float>(k) / stepsPerPiece);
        distances_.push_back(distances_.back() + glm::length(p - points_.back()));
        points_.push_back(p);
      }
    }
  }

  double Length() const { return distances_.back(); }

  // Distance from the start of the sample nearest to `point`, looking forward from the previous
  // answer (callers walk the path in order, which also keeps a path crossing itself unambiguous).
  double DistanceOf(glm::vec3 point) {
    double best = 1e30;
    std::size_t bestIndex = cursor_;
    const std::size_t end = std::min(points_.size(), cursor_ + 4000);
    for (std::size_t i = cursor_; i < end; ++i) {
      const double d = glm::length(points_[i] - glm::dvec3(point));
      if (d < best) {
        best = d;
        bestIndex = i;
      }
    }
    cursor_ = bestIndex;
    // Refine onto the polyline edges either side of that sample, so the answer is not rounded to it.
    double answer = distances_[bestIndex];
    for (std::size_t i = bestIndex > 0 ? bestIndex - 1 : 0; i + 1 < points_.size() && i <= bestIndex; ++i) {
      const glm::dvec3 edge = points_[i + 1] - points_[i];
      if (glm::dot(edge, edge) == 0.0) continue;
      const double s = std::clamp(glm::dot(glm::dvec3(point) - points_[i], edge) / glm::dot(edge, edge), 0.0, 1.0);
      const double d = glm::length(points_[i] + s * edge - glm::dvec3(point));
      if (d <= best) {
        best = d;
        answer = distances_[i] + s * (distances_[i + 1] - distances_[i]);
      }
    }
    return answer;
  }

 private:
  std::vector<glm::dvec3> points_;
  std::vector<double> distances_;
  std::size_t cursor_ = 0;
};

inline double PolylineLength(const BezierSpline& spline) { return ReferencePath(spline).Length(); }

}  // namespace engine::test
