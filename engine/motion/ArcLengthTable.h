#pragma once
// Distance along a chain of cubic pieces, sampled once so distance → parameter is a binary search
// and a short interpolation. Owned by BezierSpline; rebuilt whenever its points change.
#include <glm/glm.hpp>

#include <cstddef>
#include <span>
#include <vector>

#include "engine/motion/CubicBezier.h"

namespace engine {

// A place on the chain: which piece and the curve parameter inside it.
struct SplineParameter {
  int segment = 0;
  float t = 0.0f;
};

class ArcLengthTable {
 public:
  // Samples per piece. With the speed kept at both ends of every interval, distance inside an
  // interval is modelled as a cubic, which keeps travel speed constant to a fraction of a percent
  // even with very uneven handles.
  static constexpr int kSamplesPerSegment = 32;

  void Build(std::span<const CubicBezier> segments);
  void Clear();

  float Length() const { return distances_.empty() ? 0.0f : distances_.back(); }
  // `distance` must already lie in [0, Length()]; an empty table answers piece 0 at t = 0.
  SplineParameter ParameterAtDistance(float distance) const;

  // Sample k lies at piece k / kSamplesPerSegment; positions serve closest-point searches.
  std::span<const float> Distances() const { return distances_; }
  std::span<const glm::vec3> Positions() const { return positions_; }

 private:
  std::size_t IntervalAt(float distance) const;

  std::vector<float> distances_;
  // d(distance)/d(fraction of the interval) at both ends of each interval. Kept per interval, not
  // per sample, because two pieces meeting at a point may leave it at different parameter speeds.
  struct Rates {
    float start, end;
  };
  std::vector<Rates> rates_;
  std::vector<glm::vec3> positions_;
};

}  // namespace engine
