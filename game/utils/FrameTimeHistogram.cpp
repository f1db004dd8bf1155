#include "game/utils/FrameTimeHistogram.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace KobResources::KobUtils {

// A positive float's bits read as an integer grow with its value, and the exponent with the
// top mantissa bits step evenly through each doubling: a logarithmic bin without a logarithm.
int FrameTimeHistogram::BinOf(float seconds) {
  constexpr int kMantissaBits = 23, kSubBits = 7, kExponentBias = 127;
  static_assert(1 << kSubBits == kBinsPerDoubling);
  constexpr int kFirst = (kLowestExponent + kExponentBias) << kSubBits;
  std::uint32_t bits = 0;
  std::memcpy(&bits, &seconds, sizeof bits);
  const int key = static_cast<int>(bits >> (kMantissaBits - kSubBits));
  return std::clamp(key - kFirst, 0, kBins - 1);
}

void FrameTimeHistogram::Add(float seconds) {
  if (!(seconds > 0.0f) || !std::isfinite(seconds)) return;
  const auto bin = static_cast<std::size_t>(BinOf(seconds));
  ++counts_[bin];
  sums_[bin] += seconds;
  ++count_;
  sum_ += seconds;
}

double FrameTimeHistogram::SlowestSum(std::uint64_t count) const {
  if (count >= count_) return sum_;
  double sum = 0.0;
  for (std::size_t bin = kBins; bin-- > 0 && count > 0;) {
    const std::uint64_t n = counts_[bin];
    if (n == 0) continue;
    if (n <= count) {
      sum += sums_[bin];
      count -= n;
    } else {
      sum += sums_[bin] * static_cast<double>(count) / static_cast<double>(n);
      count = 0;
    }
  }
  return sum;
}

}  // namespace KobResources::KobUtils
