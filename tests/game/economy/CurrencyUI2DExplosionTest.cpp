// The coin burst: pictures per amount; a burst starts where it is asked, lands on the target,
// raises its event and then its callback once, and gives every picture back; the pool keeps its
// limit; a warm pool serves the next burst; bursts overlap; a switched-off burst stops clean; and
// with no burst in the scene the callback still comes.
#include "game/economy/CurrencyUI2DExplosion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "game/economy/CoinUIPoint.h"
#include "tests/game/economy/EconomyWorld.h"

using Orvane::CoinUI::CoinUIPoint;
using Orvane::CoinUI::CurrencyUI2DExplosion;

namespace {

// The burst makes its pictures as children of holder from the picture template, which the fixture
// owns and the burst only points to. The short durations set in the constructor keep a whole burst
// under a second for small amounts.
struct CurrencyUI2DExplosionTest : ::testing::Test, test::EconomyWorld {
  std::unique_ptr<engine::Object> picture = std::make_unique<engine::Object>("Coin");
  CurrencyUI2DExplosion* burst = nullptr;
  engine::Object* holder = nullptr;
  engine::RectTransform* target = nullptr;
  std::vector<std::string> calls;
  // The event is static, so the scoped connection must remove this handler before the fixture it
  // captures is gone. It writes to the same list as the callbacks, which makes their order
  // visible.
  engine::ScopedConnection finished{
      CurrencyUI2DExplosion::OnFinishedAnimation.Add([this] { calls.push_back("event"); })};

  CurrencyUI2DExplosionTest() {
    picture->AddComponent<engine::RectTransform>()->sizeDelta = {80, 80};
    picture->AddComponent<engine::Image>()->sprite = "coin";
    target = Element("Counter", [](engine::Object& o) {
               auto* r = o.GetComponent<engine::RectTransform>();
               r->anchorMin = r->anchorMax = glm::vec2(0.0f);
               r->anchoredPosition = {100, 120};
               r->sizeDelta = {80, 80};
             })->GetComponent<engine::RectTransform>();
    holder = Element("CoinBurst", [&](engine::Object& o) {
      auto* r = o.GetComponent<engine::RectTransform>();
      // Anchors at opposite corners with no extra size stretch the holder over its whole parent,
      // unlike the target, which has a fixed size and place.
      r->anchorMin = glm::vec2(0.0f);
      r->anchorMax = glm::vec2(1.0f);
      r->sizeDelta = glm::vec2(0.0f);
      burst = o.AddComponent<CurrencyUI2DExplosion>();
      burst->dontDestroyOnLoad = false;
      burst->spritesTemplate = {picture.get(), "templates/Coin.json"};
      burst->spritesMovementTarget = engine::Ref<engine::RectTransform>(target);
      burst->spriteSpawnPerSecond = 0.05f;
      burst->spreadDuration = 0.2f;
      burst->delayAfterSpread = 0.1f;
      burst->movementDuration = 0.2f;
    });
    world.Step();  // lays the canvas out
  }
  // Counts resting pictures too, since pooled ones stay children of the holder; PicturesOut counts
  // those in use.
  std::size_t Pictures() const { return holder->ChildCount(); }
  // The whole length of a burst of n pictures, with a frame of slack for each wait.
  double Length(int n) const {
    // For n = 3: 3 * (0.05 + 0.0167) + 0.2 + 0.1 + 0.2 + 0.1 is about 0.8 s. The frame added per
    // picture is needed because each wait ends on a frame boundary.
    return n * (burst->spriteSpawnPerSecond + 1.0 / 60) + burst->spreadDuration + burst->delayAfterSpread +
           burst->movementDuration + 0.1;
  }
};

TEST_F(CurrencyUI2DExplosionTest, OnePicturePerValueOfAPictureWithinOneAndTheMost) {
  struct Case {
    int value, pictures;
  };
  // With 10 per picture the division drops the remainder, so 25 gives 2 and 499 gives 49. The
  // result is held between 1 and 50, so zero and negative amounts still show one picture.
  for (const Case& c : {Case{5, 1}, Case{10, 1}, Case{25, 2}, Case{499, 49}, Case{10000, 50}, Case{0, 1}, Case{-30, 1}})
    EXPECT_EQ(burst->PicturesFor(c.value), c.pictures) << c.value;
}

TEST_F(CurrencyUI2DExplosionTest, ABurstLandsOnTheTargetThenRaisesItsEventAndCallbackOnceAndGivesBackEveryPicture) {
  const glm::vec2 from(300, 700);
  // 35 makes three pictures. The callback credits the full 35, so the remainder lost in the
  // picture count is not lost to the player.
  CurrencyUI2DExplosion::PlayAnimationUI(35, from, [this] {
    calls.push_back("callback");
    Orvane::CurrencyManager::AddCurrency(35);
  });
  world.Step();
  ASSERT_EQ(Pictures(), 1u) << "one picture is placed, the next after the delay";
  // Fetched while it is the only child, because later pictures are put in front of it in the child
  // list.
  engine::Object* first = holder->GetChild(0);
  const glm::vec2 placed = CoinUIPoint::PivotOnScreen(*first->GetComponent<engine::RectTransform>());
  EXPECT_NEAR(placed.x, from.x, 0.5f);
  EXPECT_NEAR(placed.y, from.y, 0.5f);

  // Time enough for all three to leave, but short of the spread, pause and flight that come before
  // a landing.
  RunFor(3 * burst->spriteSpawnPerSecond);
  EXPECT_EQ(Pictures(), 3u);
  EXPECT_EQ(burst->PicturesOut(), 3u);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(Orvane::CurrencyManager::GetCurrencyValue(""), 0.0) << "nothing is credited before the coins land";

  // A picture's anchoredPosition is in the holder's space, so the target's screen point is
  // converted into that space before comparing.
  const glm::vec2 landing =
      CoinUIPoint::InParent(*holder->GetComponent<engine::RectTransform>(), CoinUIPoint::PivotOnScreen(*target));
  RunFor(Length(3));
  EXPECT_EQ(calls, (std::vector<std::string>{"event", "callback"}));
  EXPECT_EQ(Orvane::CurrencyManager::GetCurrencyValue(""), 35.0);
  EXPECT_EQ(burst->PicturesOut(), 0u);
  EXPECT_EQ(burst->RunningBursts(), 0u);
  // Returned pictures are switched off but not moved, so their last position still shows where
  // they landed.
  for (std::size_t i = 0; i < Pictures(); ++i) {
    const auto* rect = holder->GetChild(i)->GetComponent<engine::RectTransform>();
    EXPECT_FALSE(rect->GetObject().ActiveSelf());
    EXPECT_NEAR(rect->anchoredPosition.x, landing.x, 0.5f);
    EXPECT_NEAR(rect->anchoredPosition.y, landing.y, 0.5f);
  }
}

TEST_F(CurrencyUI2DExplosionTest, EveryNewPictureIsDrawnBehindThoseAlreadyOut) {
  CurrencyUI2DExplosion::PlayAnimationUI(30, {300, 700});
  // The first picture exists as soon as the call returns, without a Step.
  engine::Object* first = holder->GetChild(0);
  RunFor(burst->spriteSpawnPerSecond + 0.02);
  ASSERT_EQ(Pictures(), 2u);
  // Children are drawn in order, so the new picture at index 0 lies behind the first one, now at
  // index 1.
  EXPECT_EQ(first->SiblingIndex(), 1);
}

TEST_F(CurrencyUI2DExplosionTest, ThePoolKeepsItsLimitAndDestroysTheRestAsTheyLand) {
  // One unit per picture makes 20 pictures, five more than the pool may keep.
  burst->valuePerSprite = 1;
  burst->poolLimit = 15;
  burst->spriteSpawnPerSecond = 0.0f;  // one picture a frame: all 20 are out before the first lands
  CurrencyUI2DExplosion::PlayAnimationUI(20, {500, 900});
  RunFor(20.0 / 60);
  EXPECT_EQ(burst->PicturesOut(), 20u);
  RunFor(Length(20));
  world.Step();  // destruction happens at the end of a frame
  // The limit applies to pictures coming back, not to those in flight: all 20 flew, 15 rest and 5
  // were destroyed.
  EXPECT_EQ(burst->pooledSprites.size(), 15u);
  EXPECT_EQ(Pictures(), 15u);
  EXPECT_EQ(burst->PicturesOut(), 0u);
}

TEST_F(CurrencyUI2DExplosionTest, AWarmPoolServesTheNextBurstWithTheSamePictures) {
  // Above the five pictures of the first burst, so none is destroyed and the recorded pointers
  // stay valid.
  burst->poolLimit = 50;
  CurrencyUI2DExplosion::PlayAnimationUI(50, {500, 900});
  RunFor(Length(5));
  std::vector<engine::Object*> made;
  for (std::size_t i = 0; i < Pictures(); ++i) made.push_back(holder->GetChild(i));
  CurrencyUI2DExplosion::PlayAnimationUI(40, {200, 300});
  RunFor(0.2);
  EXPECT_GT(burst->PicturesOut(), 0u);
  RunFor(Length(4));
  // The second burst needs four pictures and five are resting. An equal count together with known
  // pointers shows that none was replaced either.
  ASSERT_EQ(Pictures(), made.size()) << "no picture was made for the second burst";
  for (std::size_t i = 0; i < Pictures(); ++i)
    EXPECT_NE(std::find(made.begin(), made.end(), holder->GetChild(i)), made.end());
  EXPECT_EQ(burst->PicturesOut(), 0u);
}

TEST_F(CurrencyUI2DExplosionTest, OverlappingBurstsEachFinishOnceAndShareThePool) {
  int a = 0, b = 0;
  CurrencyUI2DExplosion::PlayAnimationUI(40, {200, 900}, [&] { ++a; });
  RunFor(0.1);
  CurrencyUI2DExplosion::PlayAnimationWorld(20, {0, 0, 10}, [&] { ++b; });
  EXPECT_EQ(burst->RunningBursts(), 2u);
  RunFor(Length(4) + 0.2);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(calls, (std::vector<std::string>{"event", "event"}));
  EXPECT_EQ(burst->PicturesOut(), 0u);
  // Four pictures and two more are the most that can be out together, so the shared pool never
  // needs a seventh.
  EXPECT_LE(Pictures(), 6u);
}

TEST_F(CurrencyUI2DExplosionTest, ACallbackMayStartTheNextBurst) {
  int rounds = 0;
  // A std::function held by name lets the callback start a burst that calls it again. It is
  // captured by reference, so it must outlive the bursts, which RunFor sees through.
  std::function<void()> again = [&] {
    // The first and second landings start another burst and the third stops, which makes three
    // bursts. The four lengths waited below leave one to spare.
    if (++rounds < 3) CurrencyUI2DExplosion::PlayAnimationUI(20, {300, 300}, [&] { again(); });
  };
  CurrencyUI2DExplosion::PlayAnimationUI(20, {300, 300}, [&] { again(); });
  RunFor(4 * Length(2));
  EXPECT_EQ(rounds, 3);
  EXPECT_EQ(burst->RunningBursts(), 0u);
  EXPECT_EQ(burst->PicturesOut(), 0u);
}

TEST_F(CurrencyUI2DExplosionTest, SwitchedOffMidBurstItStopsAndEveryPictureGoesBack) {
  int called = 0;
  CurrencyUI2DExplosion::PlayAnimationUI(50, {500, 900}, [&] { ++called; });
  RunFor(0.2);
  ASSERT_GT(burst->PicturesOut(), 0u);
  // The pictures must be back as soon as this returns, since no Step comes before the check.
  holder->SetActive(false);
  EXPECT_EQ(burst->PicturesOut(), 0u);
  holder->SetActive(true);
  RunFor(Length(5));
  // A burst cut off this way drops its callback, and switching the holder on again does not resume
  // it.
  EXPECT_EQ(called, 0);
  EXPECT_EQ(burst->RunningBursts(), 0u);
}

// Uses a bare EconomyWorld instead of the fixture, which would add a burst. The callbacks run
// inside the static calls, so no Step is needed.
TEST(CurrencyUI2DExplosionAbsentTest, WithNoBurstInTheSceneTheCallbackComesAtOnce) {
  test::EconomyWorld w;
  int called = 0;
  CurrencyUI2DExplosion::PlayAnimationUI(100, {10, 10}, [&] { ++called; });
  CurrencyUI2DExplosion::PlayAnimationWorld(100, {0, 0, 5}, [&] { ++called; });
  EXPECT_EQ(called, 2);
}

TEST_F(CurrencyUI2DExplosionTest, ContentWithADivisorOrCountBelowOneIsRefused) {
  EXPECT_EQ(burst->Validate(), "");
  struct Case {
    // A plain function pointer is enough, because the lambdas below capture nothing.
    void (*spoil)(CurrencyUI2DExplosion&);
    const char* says;
  };
  for (const Case& c : {Case{[](CurrencyUI2DExplosion& e) { e.valuePerSprite = 0; }, "valuePerSprite"},
                        Case{[](CurrencyUI2DExplosion& e) { e.maxNumberOfsprites = 0; }, "maxNumberOfsprites"},
                        Case{[](CurrencyUI2DExplosion& e) { e.movementDuration = 0; }, "movementDuration"},
                        Case{[](CurrencyUI2DExplosion& e) { e.spreadCurve = {}; }, "spreadCurve"}}) {
    // A fresh object for each case keeps one spoilt field from hiding another. The message must
    // name the field at fault.
    CurrencyUI2DExplosion spoilt;
    c.spoil(spoilt);
    EXPECT_NE(spoilt.Validate().find(c.says), std::string::npos) << c.says;
  }
}

}  // namespace
