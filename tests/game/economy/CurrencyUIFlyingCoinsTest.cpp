// The coin stream: one coin per unit leaves within value / rate seconds, the callback comes a
// lifetime after the start, the effect switches off when the last coin has run out; the emitter
// is aimed at the effect with the lifetime of that distance; a new stream clears the old one and
// runs the old callback at once; with no stream in the scene the callback still comes.
#include "game/economy/CurrencyUIFlyingCoins.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/ui/UiParticles.h"
#include "game/economy/CoinUIPoint.h"
#include "tests/game/economy/EconomyWorld.h"

using Orvane::CoinUI::CoinUIPoint;
using Orvane::CoinUI::CurrencyUIFlyingCoins;

namespace {

// The fixture owns the effect template, while the stream works with its own emitter made from it.
// The static play calls start that stream, and the tests read the emitter and its particles.
struct CurrencyUIFlyingCoinsTest : ::testing::Test, test::EconomyWorld {
  std::unique_ptr<engine::Object> fx = std::make_unique<engine::Object>("CoinStreamFX");
  CurrencyUIFlyingCoins* stream = nullptr;
  engine::Object* effect = nullptr;

  CurrencyUIFlyingCoinsTest() {
    fx->AddComponent<engine::RectTransform>()->sizeDelta = glm::vec2(0.0f);
    auto* system = fx->AddComponent<engine::ParticleSystem>();
    system->playOnAwake = false;
    // Sets the length of a stream: 60 coins a second let 30 coins leave in 0.5 s and 120 in 2 s.
    system->rateOverTime = 60.0f;
    system->startSpeed = 1000.0f;
    // Without spread the coins keep to the aimed line, which the sideways check on a coin's
    // position relies on.
    system->coneAngle = 0.0f;
    // Well above the largest stream of 120, so the particle limit cannot hide missing coins.
    system->maxParticles = 500;
    fx->AddComponent<engine::UiParticles>()->sprite = "coin";
    effect = Element("CoinStream", [&](engine::Object& o) {
      auto* r = o.GetComponent<engine::RectTransform>();
      r->anchorMin = r->anchorMax = glm::vec2(0.0f);
      r->anchoredPosition = {100, 100};
      r->sizeDelta = {80, 80};
      stream = o.AddComponent<CurrencyUIFlyingCoins>();
      stream->dontDestroyOnLoad = false;
      stream->flyingCoinsFXTemplate = {fx.get(), "templates/CoinStreamFX.json"};
      stream->lifeTimeCurve = engine::AnimationCurve::Constant(0, 5000, 1.0f);  // 1 s at any distance
    });
    world.Step();
  }
  // Reads the stream's live particle system, not the template in fx, which never plays here.
  engine::ParticleSystem& Particles() const { return *stream->coinVFX; }
  engine::Object& Emitter() const { return stream->coinEffectTransform->GetObject(); }
  // The screen pixel of a canvas point.
  glm::vec2 Screen(glm::vec2 canvasPoint) const {
    // The play calls take screen pixels, while the tests choose points in canvas units; the canvas
    // scale turns one into the other.
    return canvasPoint * canvas->GetComponent<engine::Canvas>()->Scale();
  }
};

TEST_F(CurrencyUIFlyingCoinsTest, OneCoinPerUnitLeavesWithinTheEmissionTimeAndTheCallbackComesALifetimeAfterTheStart) {
  struct Case {
    int value;
    double emissionEnds, callbackAt;  // seconds after the start
  };
  // Carries over between cases, because they share one world and its main currency keeps growing:
  // 30, then 150, then still 150.
  double credited = 0.0;
  // The callback comes after one lifetime whatever the value. With 120 coins it therefore comes
  // while coins are still leaving, and with 0 it comes although none ever flies.
  for (const Case& c : {Case{30, 0.5, 1.0}, Case{120, 2.0, 1.0}, Case{0, 0.0, 1.0}}) {
    SCOPED_TRACE(c.value);
    double calledAt = -1.0, allOutAt = -1.0;
    int most = 0;
    const double start = world.Clock().time;
    const auto since = [&] { return world.Clock().time - start; };
    CurrencyUIFlyingCoins::PlayAnimationUI(c.value, Screen({800, 1500}), [&] {
      calledAt = since();
      Orvane::CurrencyManager::AddCurrency(c.value);
    });
    EXPECT_TRUE(Emitter().ActiveSelf());
    EXPECT_FLOAT_EQ(stream->EmissionTime(), static_cast<float>(c.emissionEnds));
    // 1.2 s past the later of the two moments is longer than the 1 s lifetime, so the last coin
    // has run out when the loop ends.
    while (since() < std::max(c.emissionEnds, c.callbackAt) + 1.2) {
      // Keeps the first moment at which all coins are out; for a value of 0 that is the very
      // start.
      if (allOutAt < 0 && stream->Emitted() == c.value) allOutAt = since();
      if (calledAt < 0) {
        EXPECT_EQ(Orvane::CurrencyManager::GetCurrencyValue(""), credited) << "nothing before the coins arrive";
      }
      // The highest count seen, so a coin too many is caught even if the counter drops back later.
      most = std::max(most, stream->Emitted());
      world.Step();
    }
    EXPECT_LE(allOutAt, c.emissionEnds + 1e-6) << "the last coin leaves within the emission time";
    // The last coin may leave up to one frame before the computed end, but no earlier.
    EXPECT_GE(allOutAt, c.emissionEnds - 1.0 / 60 - 1e-3);
    EXPECT_EQ(most, c.value) << "one coin per unit, none beyond";
    EXPECT_NEAR(calledAt, c.callbackAt, 1.0 / 60 + 1e-6);
    // The addition updates credited for the next case as well as giving the expected total here.
    EXPECT_EQ(Orvane::CurrencyManager::GetCurrencyValue(""), credited += c.value) << "credited once, on arrival";
    EXPECT_EQ(Particles().ParticleCount(), 0) << "every particle ran out";
    EXPECT_FALSE(stream->Streaming());
    EXPECT_FALSE(Emitter().ActiveSelf()) << "the effect switches itself off";
  }
}

TEST_F(CurrencyUIFlyingCoinsTest, TheEmitterAimsAtTheEffectAndTheLifetimeFollowsTheDistance) {
  // One second per 1000 canvas units, so the 600 units of the first case give a lifetime of 0.6 s.
  stream->lifeTimeCurve = engine::AnimationCurve::Linear(0, 0, 1000, 1);
  auto* rect = effect->GetComponent<engine::RectTransform>();
  // Divided by the canvas scale to get canvas units, in which the offsets below are given.
  const glm::vec2 centre = CoinUIPoint::PivotOnScreen(*rect) / canvas->GetComponent<engine::Canvas>()->Scale();
  struct Case {
    glm::vec2 offset;  // canvas units from the effect, y down
    float angle;       // the emitter's turn, counter-clockwise on screen
  };
  // Coins fly along the emitter's own upward axis. Below the effect it needs no turn, to the right
  // it turns 90 to face left, and up and to the right it turns 135 to face down and left. That
  // last distance is about 424 units, a lifetime of 0.424 s.
  for (const Case& c : {Case{{0, 600}, 0}, Case{{500, 0}, 90}, Case{{-400, 0}, -90}, Case{{300, -300}, 135}}) {
    CurrencyUIFlyingCoins::PlayAnimationUI(1, Screen(centre + c.offset));
    EXPECT_NEAR(stream->coinEffectTransform->anchoredPosition.x, c.offset.x, 1e-2f);
    EXPECT_NEAR(stream->coinEffectTransform->anchoredPosition.y, c.offset.y, 1e-2f);
    EXPECT_NEAR(Emitter().GetTransform().LocalEulerAngles().z, c.angle, 1e-3f) << c.offset.x;
    EXPECT_NEAR(stream->Lifetime(), glm::length(c.offset) / 1000.0f, 1e-4f);
  }
  // A coin flies along the aimed line towards the effect.
  CurrencyUIFlyingCoins::PlayAnimationUI(1, Screen(centre + glm::vec2(500, 0)));
  // The lifetime at 500 units is 0.5 s, so the coin is halfway. At a speed of 1000 it has covered
  // about 250 units, hence the bound of 200.
  RunFor(0.25);
  ASSERT_EQ(Particles().ParticleCount(), 1);
  const engine::Particle& p = Particles().Particles()[0];
  // Particle positions are in the emitter's turned space: x is the drift off the aimed line and y
  // the way covered along it.
  EXPECT_NEAR(p.position.x, 0.0f, 1e-3f);
  EXPECT_GT(p.position.y, 200.0f);
}

TEST_F(CurrencyUIFlyingCoinsTest, ANewStreamClearsTheOldOneAndRunsItsCallbackAtOnce) {
  int first = 0, second = 0;
  CurrencyUIFlyingCoins::PlayAnimationUI(50, Screen({800, 1500}), [&] { ++first; });
  // 50 coins need about 0.83 s to leave, so the first stream is cut while it is still sending.
  RunFor(0.3);
  ASSERT_GT(Particles().ParticleCount(), 0);
  // Starting a stream emits its first coin within the call, so exactly one particle is expected
  // after the old ones are cleared.
  CurrencyUIFlyingCoins::PlayAnimationUI(10, Screen({200, 1500}), [&] { ++second; });
  EXPECT_EQ(first, 1) << "the cut stream's callback is not lost";
  EXPECT_EQ(Particles().ParticleCount(), 1) << "only the new stream's first coin";
  RunFor(2.5);
  // Checked again after the end to show that the callback already run by the cut does not come a
  // second time.
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(Particles().ParticleCount(), 0);
}

TEST_F(CurrencyUIFlyingCoinsTest, WithNoWorldPositionTheEmitterStaysWhereItIs) {
  CurrencyUIFlyingCoins::PlayAnimationUI(1, Screen({600, 1200}));
  const glm::vec2 where = stream->coinEffectTransform->anchoredPosition;
  // Without a position the stream still plays, from wherever the last one left the emitter.
  CurrencyUIFlyingCoins::PlayAnimationWorld(1);
  EXPECT_EQ(stream->coinEffectTransform->anchoredPosition, where);
  CurrencyUIFlyingCoins::PlayAnimationWorld(1, glm::vec3(0, 0, -5));  // behind the camera
  EXPECT_EQ(stream->coinEffectTransform->anchoredPosition, where);
  // A point in front of the camera does move it, which shows that the two calls above left it
  // alone for lack of a usable point.
  CurrencyUIFlyingCoins::PlayAnimationWorld(1, glm::vec3(0, 0, 5));
  EXPECT_NE(stream->coinEffectTransform->anchoredPosition, where);
}

// No fixture here, since that would add a stream. Both calls must run their callback before they
// return.
TEST(CurrencyUIFlyingCoinsAbsentTest, WithNoStreamInTheSceneTheCallbackComesAtOnce) {
  test::EconomyWorld w;
  int called = 0;
  CurrencyUIFlyingCoins::PlayAnimationUI(10, {10, 10}, [&] { ++called; });
  CurrencyUIFlyingCoins::PlayAnimationWorld(10, std::nullopt, [&] { ++called; });
  EXPECT_EQ(called, 2);
}

}  // namespace
