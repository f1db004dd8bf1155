#include "engine/motion/ArcLengthTable.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Three-point Gauss-Legendre on one sample interval: exact for the speed's smooth part, so the
// table's length converges far faster than a sum of chords.
float IntervalLength(const CubicBezier& piece, float t0, float t1) {
  constexpr float kNode = 0.7745966692f;  // sqrt(3/5)
  constexpr float kOuterWeight = 5.0f / 9.0f;
  constexpr float kMiddleWeight = 8.0f / 9.0f;
  const float mid = 0.5f * (t0 + t1);
  const float half = 0.5f * (t1 - t0);
  const float speedSum = kOuterWeight * glm::length(piece.Derivative(mid - half * kNode)) +
                         kMiddleWeight * glm::length(piece.Derivative(mid)) +
                         kOuterWeight * glm::length(piece.Derivative(mid + half * kNode));
  return half * speedSum;
}

}  // namespace

void ArcLengthTable::Build(std::span<const CubicBezier> segments) {
  Clear();
  if (segments.empty()) return;
  const std::size_t count = segments.size() * kSamplesPerSegment + 1;
  distances_.reserve(count);
  positions_.reserve(count);
  distances_.push_back(0.0f);
  positions_.push_back(segments.front().Position(0.0f));
  // Accumulate in double: long rails add thousands of short intervals.
  double total = 0.0;
  for (const CubicBezier& piece : segments) {
    for (int k = 1; k <= kSamplesPerSegment; ++k) {
      const float t0 = static_cast<float>(k - 1) / kSamplesPerSegment;
      const float t1 = static_cast<float>(k) / kSamplesPerSegment;
      total += IntervalLength(piece, t0, t1);
      distances_.push_back(static_cast<float>(total));
      positions_.push_back(piece.Position(t1));
    }
  }
}

void ArcLengthTable::Clear() {
  distances_.clear();
  positions_.clear();
}

SplineParameter ArcLengthTable::ParameterAtDistance(float distance) const {
  if (distances_.size() < 2) return {};
  // First sample strictly beyond `distance`, kept inside the table so [k-1, k] is an interval.
  const auto beyond = std::upper_bound(distances_.begin() + 1, distances_.end() - 1, distance);
  const auto k = static_cast<int>(beyond - distances_.begin());
  const float d0 = distances_[static_cast<std::size_t>(k - 1)];
  const float d1 = distances_[static_cast<std::size_t>(k)];
  const float fraction = d1 > d0 ? std::clamp((distance - d0) / (d1 - d0), 0.0f, 1.0f) : 0.0f;
  const int sample = k - 1;
  const int segment = sample / kSamplesPerSegment;
  const float t = (static_cast<float>(sample % kSamplesPerSegment) + fraction) / kSamplesPerSegment;
  return {segment, t};
}

float ArcLengthTable::DistanceAtParameter(SplineParameter parameter) const {
  if (distances_.size() < 2) return 0.0f;
  const int last = static_cast<int>(distances_.size()) - 1;
  const float sample = (static_cast<float>(parameter.segment) + std::clamp(parameter.t, 0.0f, 1.0f)) *
                       kSamplesPerSegment;
  const int k = std::clamp(static_cast<int>(sample), 0, last - 1);
  const float fraction = std::clamp(sample - static_cast<float>(k), 0.0f, 1.0f);
  const float d0 = distances_[static_cast<std::size_t>(k)];
  return d0 + fraction * (distances_[static_cast<std::size_t>(k + 1)] - d0);
}

}  // namespace engine
