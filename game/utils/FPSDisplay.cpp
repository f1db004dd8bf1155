/*
 * Measures each frame once and feeds two readouts at separate intervals: the current rate from the
 * latest frame alone, the average and lows from the histogram.
 */
#include "game/utils/FPSDisplay.h"

#include <fmt/format.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"

namespace KobResources::KobUtils {

ORVANE_REGISTER_COMPONENT(FPSDisplay);

void FPSDisplay::Reflect(engine::Visitor& v) {
  v("fpsValue", fpsValue);
  v("averageValue", averageValue);
  v("tenPercentValue", tenPercentValue);
  v("onePercentValue", onePercentValue);
  v("initializationIgnoreTime", initializationIgnoreTime);
  v("updateFPSInterval", updateFPSInterval);
  v("updateLowerValuesInterval", updateLowerValuesInterval);
}

std::string FPSDisplay::Format(double fps) { return fmt::format("{:04.1f}", fps); }

// Divides total frames by total time, so slow frames weigh more: 0.01 s and 0.03 s give 2 / 0.04 =
// 50, not the 66.7 that averaging both rates would give.
double FPSDisplay::MeanRate(std::uint64_t count, double seconds) {
  return seconds > 0.0 ? static_cast<double>(count) / seconds : 0.0;
}

void FPSDisplay::Update() {
  if (engine::Time::time() < initializationIgnoreTime) return;
  const double now = engine::Time::realtimeSinceStartup();
  const float frame = engine::Time::unscaledDeltaTime();
  if (frame <= 0.0f) return;  // a frame that took no time has no rate
  if (now > lastFpsUpdate + updateFPSInterval) {
    lastFpsUpdate = now;
    if (fpsValue) fpsValue->SetText(Format(1.0 / frame));
  }
  // Added before the refresh below, so RefreshLows has at least one frame to work with.
  allFrameTimes.Add(frame);
  if (now > lastLowerValuesUpdate + updateLowerValuesInterval) {
    lastLowerValuesUpdate = now;
    RefreshLows();
  }
}

void FPSDisplay::RefreshLows() {
  const std::uint64_t n = allFrameTimes.Count();
  const auto slowest = [&](std::uint64_t k) { return MeanRate(k, allFrameTimes.SlowestSum(k)); };
  if (averageValue) averageValue->SetText(Format(MeanRate(n, allFrameTimes.Sum())));
  // Rounds the share up: 25 frames give (25 + 9) / 10 = 3 here and (25 + 99) / 100 = 1 below, so
  // neither set is empty.
  if (tenPercentValue) tenPercentValue->SetText(Format(slowest((n + 9) / 10)));
  if (onePercentValue) onePercentValue->SetText(Format(slowest((n + 99) / 100)));
}

}  // namespace KobResources::KobUtils
