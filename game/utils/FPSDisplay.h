#pragma once
// Developer frame-rate panel: the current frame rate four times a second and, once a second, the
// average, 10%-low and 1%-low frame rates over every frame since measuring began. Frame times are
// real time, so the game's time scale does not change them; nothing is measured during the first
// initializationIgnoreTime seconds of (scaled) game time. Readouts look like "59.9" and "07.5".
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace KobResources::KobUtils {

class FPSDisplay final : public engine::Behaviour {
  ORVANE_COMPONENT(FPSDisplay)

 public:
  engine::Ref<engine::Text> fpsValue, averageValue, tenPercentValue, onePercentValue;
  float initializationIgnoreTime = 1.0f;   // seconds of game time
  float updateFPSInterval = 0.25f;         // seconds of real time
  float updateLowerValuesInterval = 1.0f;  // seconds of real time

  void Reflect(engine::Visitor& v) override;
  void Awake() override { allFrameTimes.reserve(4096); }
  void Update() override;

  // "00.0": at least two integer digits and one decimal.
  static std::string Format(double framesPerSecond);
  // Frames per second of real time over a set of frame times: count / sum.
  static double MeanRate(const float* times, std::size_t count);

  // Every measured frame time, seconds; kept sorted from the slowest frame to the fastest after
  // each refresh of the lows (the run-long history is kept whole, 4 bytes a frame).
  std::vector<float> allFrameTimes;
  double lastFpsUpdate = 0.0;
  double lastLowerValuesUpdate = 0.0;

 private:
  void RefreshLows();
  std::size_t sorted_ = 0;  // entries already in order; the rest arrived since the last refresh
};

}  // namespace KobResources::KobUtils
