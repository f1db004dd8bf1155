// The run-long frame-time histogram against the whole sorted list it stands for: exact counts,
// totals and slowest sums wherever the slowest frames fill whole bins, and within a bin's width
// (0.55 %) of the exact figure for a realistic run, however long it grows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <numeric>
#include <vector>

#include "game/utils/FrameTimeHistogram.h"

namespace KobResources::KobUtils {
namespace {

TEST(FrameTimeHistogramTest, SlowestSumsAreExactForWholeBins) {
  FrameTimeHistogram h;
  for (float t : {0.010f, 0.010f, 0.020f, 0.040f, 0.125f, 0.0625f, 0.0625f}) h.Add(t);
  struct Case {
    std::uint64_t slowest;
    double seconds;
  };
  for (Case c : {Case{0, 0.0}, Case{1, 0.125}, Case{2, 0.1875}, Case{3, 0.25}, Case{4, 0.29}, Case{6, 0.32},
                 Case{7, 0.33}, Case{100, 0.33}}) {
    SCOPED_TRACE(c.slowest);
    EXPECT_NEAR(h.SlowestSum(c.slowest), c.seconds, 1e-7);
  }
  EXPECT_EQ(h.Count(), 7u);
  EXPECT_NEAR(h.Sum(), 0.33, 1e-7);
}

TEST(FrameTimeHistogramTest, OutOfRangeTimesAreKeptAndMeaninglessOnesIgnored) {
  FrameTimeHistogram h;
  for (float t : {1e-6f, 40.0f, 0.016f}) h.Add(t);  // below 61 µs and above 16 s land in the end bins
  for (float t : {0.0f, -0.01f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
    h.Add(t);
  EXPECT_EQ(h.Count(), 3u);
  EXPECT_NEAR(h.SlowestSum(1), 40.0, 1e-5);
  EXPECT_NEAR(h.SlowestSum(2), 40.016, 1e-5);
  EXPECT_NEAR(h.Sum(), 40.016001, 1e-5);
}

TEST(FrameTimeHistogramTest, LowsOfALongRunMatchTheSortedListWithinABin) {
  // Jittery 60 fps with one slow frame in fifty, spread over 1 to 80 ms.
  FrameTimeHistogram h;
  std::vector<float> all;
  std::uint32_t state = 7;
  for (int i = 0; i < 200000; ++i) {
    state = state * 1664525u + 1013904223u;
    const float u = static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    const float t = state % 50 == 0 ? 0.001f + 0.079f * u : 1.0f / 60.0f + 0.004f * (u - 0.5f);
    h.Add(t);
    all.push_back(t);
  }
  std::sort(all.begin(), all.end(), std::greater<float>());
  for (std::size_t k : {std::size_t{1}, all.size() / 100, all.size() / 10, all.size() / 2, all.size()}) {
    SCOPED_TRACE(k);
    const double exact = std::accumulate(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(k), 0.0);
    EXPECT_NEAR(h.SlowestSum(k) / exact, 1.0, 0.0055);
  }
  EXPECT_NEAR(h.Sum(), std::accumulate(all.begin(), all.end(), 0.0), 1e-6);
}

}  // namespace
}  // namespace KobResources::KobUtils
