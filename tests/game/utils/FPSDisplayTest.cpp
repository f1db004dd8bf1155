// FPSDisplay readouts for measured frame times: the slow-frame lows, the "00.0" format, the
// start-up pause in game time, and independence from the time scale once measuring.
#include <gtest/gtest.h>

#include "engine/app/EngineWorld.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/utils/FPSDisplay.h"

namespace KobResources::KobUtils {
namespace {

class FPSDisplayTest : public testing::Test {
 protected:
  FPSDisplayTest() {
    engine::Object* panel = world.CreateObject("FpsPanel");
    const auto label = [&](const char* name) {
      auto* text = world.CreateObject(name, panel)->AddComponent<engine::Text>();
      text->SetText("--");
      return text;
    };
    fps = label("Fps"), average = label("Average"), ten = label("TenPercent"), one = label("OnePercent");
    display = panel->AddComponent<FPSDisplay>();
    display->fpsValue = fps, display->averageValue = average;
    display->tenPercentValue = ten, display->onePercentValue = one;
  }
  void Frames(std::initializer_list<float> seconds) {
    for (float s : seconds) world.Step(s);
  }

  engine::EngineWorld world;
  engine::Text *fps, *average, *ten, *one;
  FPSDisplay* display;
};

TEST_F(FPSDisplayTest, LowsTakeTheSlowestFrames) {
  display->initializationIgnoreTime = 0.0f;
  display->updateLowerValuesInterval = 0.05f;  // the four frames end at 0.08 s real time
  Frames({0.01f, 0.01f, 0.02f, 0.04f});
  EXPECT_EQ(average->GetText(), "50.0");  // 4 frames in 0.08 s
  EXPECT_EQ(ten->GetText(), "25.0");      // ceil(4 / 10) = 1: the 40 ms frame
  EXPECT_EQ(one->GetText(), "25.0");
  EXPECT_EQ(display->allFrameTimes.Count(), 4u);
}

TEST_F(FPSDisplayTest, ReadoutsUseAtLeastTwoDigitsAndOneDecimal) {
  struct Case {
    double fps;
    const char* text;
  };
  for (const Case& c : {Case{59.94, "59.9"}, Case{7.5, "07.5"}, Case{144.0, "144.0"}, Case{0.5, "00.5"}})
    EXPECT_EQ(FPSDisplay::Format(c.fps), c.text);
}

TEST_F(FPSDisplayTest, CurrentRateRefreshesFourTimesASecond) {
  display->initializationIgnoreTime = 0.0f;
  for (int i = 0; i < 14; ++i) world.Step(1.0f / 60.0f);  // 0.233 s: not yet past the interval
  EXPECT_EQ(fps->GetText(), "--");
  world.Step(1.0f / 60.0f);
  world.Step(1.0f / 60.0f);
  EXPECT_EQ(fps->GetText(), "60.0");
  world.Step(1.0f / 7.5f);  // a slow frame within the next quarter second is not shown
  EXPECT_EQ(fps->GetText(), "60.0");
  world.Step(1.0f / 7.5f);
  EXPECT_EQ(fps->GetText(), "07.5");
}

TEST_F(FPSDisplayTest, NothingIsMeasuredInTheFirstSecondOfGameTime) {
  // Frame times are powers of two so the clocks add up exactly.
  for (int i = 0; i < 7; ++i) world.Step(0.125f);  // 0.875 s
  EXPECT_EQ(fps->GetText(), "--");
  EXPECT_EQ(average->GetText(), "--");
  EXPECT_EQ(display->allFrameTimes.Count(), 0u);

  world.Clock().timeScale = 0.0f;  // game time stands still: the first second never ends
  for (int i = 0; i < 30; ++i) world.Step(0.125f);
  EXPECT_EQ(display->allFrameTimes.Count(), 0u);
  EXPECT_EQ(fps->GetText(), "--");

  world.Clock().timeScale = 1.0f;
  world.Step(0.125f);  // game time reaches 1 s: measured, at 4.75 s of real time
  EXPECT_EQ(fps->GetText(), "08.0");
  EXPECT_EQ(average->GetText(), "08.0");
  world.Clock().timeScale = 0.0f;  // from here on the time scale does not matter
  for (int i = 0; i < 32; ++i) world.Step(0.0625f);
  EXPECT_EQ(display->allFrameTimes.Count(), 33u);
  EXPECT_EQ(fps->GetText(), "16.0");
  // The lows refreshed once more, at 5.8125 s, over 18 frames: one of 125 ms and 17 of 62.5 ms.
  EXPECT_EQ(average->GetText(), "15.2");  // 18 / 1.1875 s
  EXPECT_EQ(ten->GetText(), "10.7");      // the slowest 2: 2 / 0.1875 s
  EXPECT_EQ(one->GetText(), "08.0");      // the slowest 1
}

}  // namespace
}  // namespace KobResources::KobUtils
