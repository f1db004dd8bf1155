// Spline lookups as a follower or a rail builder uses them, on a 20-point winding track.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdint>

#include "engine/motion/BezierSpline.h"
#include "engine/motion/Easing.h"
#include "engine/motion/SplineExtruder.h"

namespace {

using engine::BezierPoint;
using engine::BezierSpline;

// Points lie 6 apart in x, swing up to 4 either way in z and cycle through four heights from 0 to
// 0.6, so the curve bends in all three axes.
BezierSpline Track(int points) {
  std::vector<BezierPoint> track;
  for (int i = 0; i < points; ++i) {
    const float x = static_cast<float>(i) * 6.0f;
    const float z = 4.0f * std::sin(static_cast<float>(i) * 0.9f);
    const glm::vec3 out{2.0f + static_cast<float>(i % 3), 0.0f, 1.5f * std::cos(static_cast<float>(i) * 0.9f)};
    // The two handles point in opposite directions, the first half as long as the second. The
    // direction therefore carries on smoothly through each point while the spacing along the curve
    // changes.
    track.push_back({{x, 0.2f * static_cast<float>(i % 4), z}, -0.5f * out, out});
  }
  return BezierSpline(std::move(track));
}

// Distances in a scrambled order, so neither the branch predictor nor the cache learns the walk.
std::array<float, 1024> Distances(float length) {
  std::array<float, 1024> out{};
  // A fixed seed gives the same sequence in every run, so results can be compared.
  std::uint32_t state = 12345u;
  for (float& d : out) {
    // Unsigned arithmetic wraps modulo 2^32, which the generator depends on; a signed type would
    // overflow.
    state = state * 1664525u + 1013904223u;
    // Dropping 8 bits leaves 24, which a float holds exactly. Dividing by 2^24 gives a fraction
    // below 1: a shifted value of 8388608 lands halfway along the spline.
    d = length * static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
  }
  return out;
}

void BM_PositionAtDistance(benchmark::State& state) {
  const BezierSpline spline = Track(20);
  const auto distances = Distances(spline.Length());
  std::size_t i = 0;
  for (auto _ : state) {
    // The mask wraps the index without a division and works only because the array size, 1024, is
    // a power of two.
    benchmark::DoNotOptimize(spline.PositionAtDistance(distances[i++ & 1023u]));
  }
}
BENCHMARK(BM_PositionAtDistance);

// The counterpart to the scrambled lookup: each query is 0.1 past the last one, as for a follower,
// until it passes the end and restarts at 0.
void BM_PositionAtDistanceWalking(benchmark::State& state) {
  const BezierSpline spline = Track(20);
  const float length = spline.Length();
  float d = 0.0f;
  for (auto _ : state) {
    d += 0.1f;
    if (d > length) d = 0.0f;
    benchmark::DoNotOptimize(spline.PositionAtDistance(d));
  }
}
BENCHMARK(BM_PositionAtDistanceWalking);

void BM_TangentAtDistance(benchmark::State& state) {
  const BezierSpline spline = Track(20);
  const auto distances = Distances(spline.Length());
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(spline.TangentAtDistance(distances[i++ & 1023u]));
}
BENCHMARK(BM_TangentAtDistance);

void BM_RotationAtDistance(benchmark::State& state) {
  const BezierSpline spline = Track(20);
  const auto distances = Distances(spline.Length());
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(spline.RotationAtDistance(distances[i++ & 1023u]));
}
BENCHMARK(BM_RotationAtDistance);

void BM_ClosestDistance(benchmark::State& state) {
  const BezierSpline spline = Track(20);
  const auto distances = Distances(spline.Length());
  std::size_t i = 0;
  for (auto _ : state) {
    // The query point sits about 0.6 off the curve, so the search can't simply land on it. The
    // PositionAtDistance call that produces it is timed too.
    const glm::vec3 near = spline.PositionAtDistance(distances[i++ & 1023u]) + glm::vec3(0.3f, 0.5f, -0.2f);
    benchmark::DoNotOptimize(spline.ClosestDistance(near));
  }
}
BENCHMARK(BM_ClosestDistance);

// An edit followed by a query: the cost of rebuilding the distance table.
void BM_EditAndMeasure(benchmark::State& state) {
  BezierSpline spline = Track(static_cast<int>(state.range(0)));
  // Index 3 needs a track of at least four points; the registered sizes are 20 and 100.
  BezierPoint point = spline.Points()[3];
  for (auto _ : state) {
    // The height changes in each pass, so the edit is a real one and the length has to be found
    // for a new shape.
    point.position.y += 0.001f;
    spline.SetPoint(3, point);
    benchmark::DoNotOptimize(spline.Length());
  }
}
BENCHMARK(BM_EditAndMeasure)->Arg(20)->Arg(100);

// Rebuilding a rail as it grows: a six-point rail head over the whole 20-point track.
void BM_ExtrudeRail(benchmark::State& state) {
  const BezierSpline spline = Track(20);
  // The outline runs up the left side, across the top and down the right. Both upper corners
  // appear twice, once per adjoining face, so each face keeps its own flat normal instead of a
  // blended one.
  engine::ExtrusionProfile profile{{{{-0.1f, 0.0f}, {-1, 0}, 0.0f},
                                    {{-0.1f, 0.1f}, {-1, 0}, 0.2f},
                                    {{-0.1f, 0.1f}, {0, 1}, 0.2f},
                                    {{0.1f, 0.1f}, {0, 1}, 0.8f},
                                    {{0.1f, 0.1f}, {1, 0}, 0.8f},
                                    {{0.1f, 0.0f}, {1, 0}, 1.0f}},
                                   false};
  const engine::SplineExtruder extruder(profile, {});
  // Shared by all passes, so storage it already holds can be used again, as when a growing rail is
  // rebuilt.
  engine::MeshData mesh;
  for (auto _ : state) {
    extruder.Build(spline, mesh);
    benchmark::DoNotOptimize(mesh.vertices.data());
  }
  state.counters["vertices"] = static_cast<double>(mesh.vertices.size());
}
BENCHMARK(BM_ExtrudeRail);

void BM_EaseOutBounce(benchmark::State& state) {
  float t = 0.0f;
  for (auto _ : state) {
    // Sweeps the whole curve in steps of 0.001. Rounding can carry t slightly past 1 before it
    // restarts at 0.
    t = t >= 1.0f ? 0.0f : t + 0.001f;
    benchmark::DoNotOptimize(engine::Easing::Evaluate(engine::Ease::OutBounce, t));
  }
}
BENCHMARK(BM_EaseOutBounce);

}  // namespace

BENCHMARK_MAIN();
