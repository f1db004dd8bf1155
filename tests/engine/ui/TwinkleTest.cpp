// A twinkle grows and shrinks its element once a period, on the game clock, and leaves the
// element alone between twinkles.
#include "engine/ui/Twinkle.h"

#include <gtest/gtest.h>

#include "UiFixture.h"

namespace engine {
namespace {

TEST(Twinkle, ScaleRisesToItsSizeAtTheMiddleAndIsZeroOutside) {
  struct Case {
    float t, expected;
  };
  for (const Case& c : {Case{-0.1f, 0.0f}, Case{0.0f, 0.0f}, Case{0.1f, 1.0f}, Case{0.2f, 2.0f}, Case{0.3f, 1.0f},
                        Case{0.4f, 0.0f}, Case{1.0f, 0.0f}})
    EXPECT_NEAR(Twinkle::ScaleAt(c.t, 0.4f, 2.0f), c.expected, 1e-5f) << c.t;
}

TEST(Twinkle, PhaseCountsFromTheDelayAndWrapsEachPeriod) {
  Twinkle t;
  t.period = 2.0f;
  t.delay = 0.5f;
  struct Case {
    double time;
    float phase;
  };
  for (const Case& c : {Case{0.5, 0.0f}, Case{1.0, 0.5f}, Case{2.6, 0.1f}, Case{0.0, 1.5f}, Case{3600.75, 0.25f}})
    EXPECT_NEAR(t.PhaseAt(c.time), c.phase, 1e-4f) << c.time;
}

TEST(Twinkle, RejectsPeriodsAndDurationsThatCannotTwinkle) {
  struct Case {
    float period, duration;
    bool valid;
  };
  for (const Case& c :
       {Case{2, 0.5f, true}, Case{2, 2, true}, Case{0, 0.5f, false}, Case{2, 0, false}, Case{1, 1.5f, false}}) {
    Twinkle t;
    t.period = c.period;
    t.duration = c.duration;
    EXPECT_EQ(t.Validate().empty(), c.valid) << c.period << " " << c.duration;
  }
}

TEST(Twinkle, ShowsOnlyDuringATwinkleAndDoesNotTouchTheElementBetween) {
  UiWorld w;
  Object* canvas = w.MakeCanvas();
  RectTransform* star = w.Box(canvas, "Star", {0, 0}, {40, 40});
  auto* twinkle = star->GetObject().AddComponent<Twinkle>();
  twinkle->period = 1.0f;
  twinkle->delay = 0.5f;
  twinkle->duration = 0.2f;
  Transform& t = star->GetTransform();
  w.world.Step();  // frame 1 ends at 1/60 s: before the first twinkle, hidden
  EXPECT_EQ(t.LocalScale().x, 0.0f);
  const std::uint32_t hidden = t.Version();
  for (int i = 0; i < 20; ++i) w.world.Step();  // to 0.35 s
  EXPECT_EQ(t.Version(), hidden) << "nothing set between twinkles";
  float peak = 0.0f;
  for (int i = 0; i < 18; ++i) {  // through 0.5 .. 0.65 s
    w.world.Step();
    peak = std::max(peak, t.LocalScale().x);
  }
  EXPECT_GT(peak, 0.9f);
  EXPECT_LE(peak, 1.0f);
  for (int i = 0; i < 6; ++i) w.world.Step();  // past 0.7 s: over, hidden again
  EXPECT_EQ(t.LocalScale().x, 0.0f);
}

}  // namespace
}  // namespace engine
