/*
 * Collects unscaled frame times and turns them into readouts on two independent real-time timers.
 * Update appends each frame's time, and when the slower timer is due RefreshLows puts the history
 * in slowest-first order, so each low is the mean rate of a prefix of the array.
 */
#include "game/utils/FPSDisplay.h"

#include <fmt/format.h>
#include <algorithm>
#include <functional>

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

double FPSDisplay::MeanRate(const float* times, std::size_t count) {
  // Dividing the count by the summed time weights slow frames by their length: 0.01 s and 0.03 s
  // give 2 / 0.04 = 50.
  double sum = 0.0;
  for (std::size_t i = 0; i < count; ++i) sum += times[i];
  return sum > 0.0 ? static_cast<double>(count) / sum : 0.0;
}

void FPSDisplay::Update() {
  if (engine::Time::time() < initializationIgnoreTime) return;
  const double now = engine::Time::realtimeSinceStartup();
  const float frame = engine::Time::unscaledDeltaTime();
  if (frame <= 0.0f) return;  // a frame that took no time has no rate
  // The timer restarts from now, so the interval is a minimum: at 0.1 s a frame, 0.25 s means
  // every third frame.
  if (now > lastFpsUpdate + updateFPSInterval) {
    lastFpsUpdate = now;
    if (fpsValue) fpsValue->SetText(Format(1.0 / frame));
  }
  allFrameTimes.push_back(frame);
  if (now > lastLowerValuesUpdate + updateLowerValuesInterval) {
    lastLowerValuesUpdate = now;
    RefreshLows();
  }
}

void FPSDisplay::RefreshLows() {
  // The old entries are in order already: sort the new ones and merge, the same order a full sort gives.
  auto middle = allFrameTimes.begin() + static_cast<std::ptrdiff_t>(sorted_);
  std::sort(middle, allFrameTimes.end(), std::greater<float>());
  // Merging needs both halves ordered by the same comparator as the sort above.
  std::inplace_merge(allFrameTimes.begin(), middle, allFrameTimes.end(), std::greater<float>());
  sorted_ = allFrameTimes.size();
  const std::size_t n = allFrameTimes.size();
  const float* slowest = allFrameTimes.data();
  if (averageValue) averageValue->SetText(Format(MeanRate(slowest, n)));
  // Rounds up so at least one frame counts: n = 25 takes 34 / 10 = 3 frames here and 124 / 100 = 1
  // below.
  if (tenPercentValue) tenPercentValue->SetText(Format(MeanRate(slowest, (n + 9) / 10)));
  if (onePercentValue) onePercentValue->SetText(Format(MeanRate(slowest, (n + 99) / 100)));
}

}  // namespace KobResources::KobUtils
