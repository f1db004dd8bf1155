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

// Distance covered a fraction f into one interval, modelled as the cubic Hermite through the
// interval's end distances and rates (relative to the start), and its slope.
struct IntervalModel {
  float span, rate0, rate1;
  float Distance(float f) const {
    const float f2 = f * f;
    const float f3 = f2 * f;
    return (f3 - 2.0f * f2 + f) * rate0 + (-2.0f * f3 + 3.0f * f2) * span + (f3 - f2) * rate1;
  }
  float Slope(float f) const {
    const float f2 = f * f;
    return (3.0f * f2 - 4.0f * f + 1.0f) * rate0 + (-6.0f * f2 + 6.0f * f) * span + (3.0f * f2 - 2.0f * f) * rate1;
  }
};

// Inverts the model with one Newton step from the linear guess. Linear alone is off by the change
// of speed across the interval (many percent near a short handle); one step brings that under a
// quarter of a percent, and a second step would double the cost of a lookup for little gain.
float FractionAtDistance(const IntervalModel& model, float target) {
  const float guess = std::clamp(target / model.span, 0.0f, 1.0f);
  const float slope = model.Slope(guess);
  if (!(slope > 1e-9f)) return guess;
  return std::clamp(guess - (model.Distance(guess) - target) / slope, 0.0f, 1.0f);
}

}  // namespace

std::size_t ArcLengthTable::IntervalAt(float distance) const {
  // The last interval starting at or before `distance`; the table sits in L1, so a plain binary
  // search is as fast here as a bucket index (measured) and simpler.
  const auto beyond = std::upper_bound(distances_.begin() + 1, distances_.end() - 1, distance);
  return static_cast<std::size_t>(beyond - distances_.begin() - 1);
}

void ArcLengthTable::Build(std::span<const CubicBezier> segments) {
  Clear();
  if (segments.empty()) return;
  const std::size_t count = segments.size() * kSamplesPerSegment + 1;
  distances_.reserve(count);
  rates_.reserve(count);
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
      rates_.push_back({glm::length(piece.Derivative(t0)) / kSamplesPerSegment,
                        glm::length(piece.Derivative(t1)) / kSamplesPerSegment});
      positions_.push_back(piece.Position(t1));
    }
  }
}

void ArcLengthTable::Clear() {
  distances_.clear();
  rates_.clear();
  positions_.clear();
}

SplineParameter ArcLengthTable::ParameterAtDistance(float distance) const {
  if (distances_.size() < 2) return {};
  const std::size_t interval = IntervalAt(distance);
  const float d0 = distances_[interval];
  const IntervalModel model{distances_[interval + 1] - d0, rates_[interval].start, rates_[interval].end};
  const float fraction = model.span > 0.0f ? FractionAtDistance(model, distance - d0) : 0.0f;
  const auto within = static_cast<float>(interval % kSamplesPerSegment);
  return {static_cast<int>(interval / kSamplesPerSegment), (within + fraction) / kSamplesPerSegment};
}

}  // namespace engine
