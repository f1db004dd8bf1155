// The "+N" beside a counter: gains landing while it shows add up, it pops at each, fades out in its
// last moments and ends switched off at its own size; the next gain after that starts afresh.
#include "game/economy/CounterGain.h"

#include <gtest/gtest.h>

#include "tests/game/economy/EconomyWorld.h"

using Orvane::CoinUI::CounterGain;

namespace {

struct CounterGainTest : ::testing::Test, test::EconomyWorld {
  engine::Object* label = Element("Gain", [](engine::Object& o) {
    o.AddComponent<engine::Text>();
    o.AddComponent<engine::CanvasGroup>();
    o.SetActive(false);
  });
  engine::Text& text = *label->GetComponent<engine::Text>();
  float Alpha() const { return label->GetComponent<engine::CanvasGroup>()->alpha; }
  float Scale() const { return label->GetTransform().LocalScale().x; }
  CounterGain gain;
};

TEST_F(CounterGainTest, GainsAddUpWhileItShowsAndTheNextAfterItEndedStartsAfresh) {
  gain.Add(text, 1);
  EXPECT_TRUE(label->ActiveSelf());
  EXPECT_EQ(text.GetText(), "+1");
  EXPECT_LT(Scale(), 1.0f) << "a pop starts small";
  RunFor(CounterGain::kPopTime * 0.5);
  EXPECT_GT(Scale(), 1.0f);
  RunFor(0.5);
  EXPECT_EQ(Scale(), 1.0f);
  EXPECT_EQ(Alpha(), 1.0f);
  gain.Add(text, 2);
  EXPECT_EQ(text.GetText(), "+3");
  EXPECT_EQ(gain.Showing(), 3.0);
  RunFor(CounterGain::kShowTime - CounterGain::kFadeTime * 0.5);
  EXPECT_GT(Alpha(), 0.0f);
  EXPECT_LT(Alpha(), 1.0f) << "fading out";
  RunFor(CounterGain::kFadeTime);
  EXPECT_FALSE(label->ActiveSelf());
  EXPECT_EQ(Scale(), 1.0f);
  EXPECT_EQ(gain.Showing(), 0.0);
  gain.Add(text, 1500);
  EXPECT_EQ(text.GetText(), "+1.5K") << "afresh, and abbreviated as the counter is";
}

}  // namespace
