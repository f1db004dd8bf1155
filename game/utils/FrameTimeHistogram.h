#pragma once
// Every frame time of a run in constant space: logarithmic bins, 128 to each doubling (each bin
// under 0.55 % wide), from 1/16384 s (61 µs) to 16 s; shorter and longer frames land in the end
// bins. Each bin keeps its count and the exact sum of its times, so the count, the total and the
// mean rate over the whole run are exact, and so is the sum over the slowest k frames, except in
// the one bin where the slowest k end: there the bin's own mean stands for the frames taken.
// 37 KB, no heap; adding a frame is a few instructions.
#include <array>
#include <cstdint>

namespace KobResources::KobUtils {

class FrameTimeHistogram {
 public:
  void Add(float seconds);  // a frame time; zero, negative, infinite and NaN times are ignored

  std::uint64_t Count() const { return count_; }
  double Sum() const { return sum_; }  // seconds
  // Seconds taken by the `count` slowest frames (all of them when count exceeds Count()).
  double SlowestSum(std::uint64_t count) const;

 private:
  static constexpr int kBinsPerDoubling = 128;
  static constexpr int kLowestExponent = -14;  // 2^-14 s: the first bin's lower edge
  static constexpr int kDoublings = 18;        // up to 2^4 = 16 s
  static constexpr int kBins = kBinsPerDoubling * kDoublings;
  static int BinOf(float seconds);

  std::array<std::uint64_t, kBins> counts_{};
  std::array<double, kBins> sums_{};
  std::uint64_t count_ = 0;
  double sum_ = 0.0;
};

}  // namespace KobResources::KobUtils
