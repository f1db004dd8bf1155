#pragma once
// Developer frame-rate panel: the current frame rate four times a second and, once a second, the
// average, 10%-low and 1%-low frame rates over every frame since measuring began. Frame times are
// real time, so the game's time scale does not change them; nothing is measured during the first
// initializationIgnoreTime seconds of (scaled) game time. Readouts look like "59.9" and "07.5".
// The run-long history is a fixed histogram: a run of any length costs the same memory and time.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/utils/FrameTimeHistogram.h"

namespace KobResources::KobUtils {

class FPSDisplay final : public engine::Behaviour {
  ORVANE_COMPONENT(FPSDisplay)

 public:
  engine::Ref<engine::Text> fpsValue, averageValue, tenPercentValue, onePercentValue;
  float initializationIgnoreTime = 1.0f;   // seconds of game time
  float updateFPSInterval = 0.25f;         // seconds of real time
  float updateLowerValuesInterval = 1.0f;  // seconds of real time

  void Reflect(engine::Visitor& v) override;
  void Update() override;

  // "00.0": at least two integer digits and one decimal.
  static std::string Format(double framesPerSecond);
  // Frames per second of real time over a set of frames: count / their seconds.
  static double MeanRate(std::uint64_t count, double seconds);

  FrameTimeHistogram allFrameTimes;  // every measured frame time, seconds
  double lastFpsUpdate = 0.0;
  double lastLowerValuesUpdate = 0.0;

 private:
  void RefreshLows();
};

}  // namespace KobResources::KobUtils
