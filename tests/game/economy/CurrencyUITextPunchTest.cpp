// The floating "+N" text: the picture tag and the rounded, abbreviated amount; gains adding up
// while it shows; a label per picture from the pool and back to it; where it shows.
#include "game/economy/CurrencyUITextPunch.h"

#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RichText.h"
#include "tests/game/economy/EconomyWorld.h"

using Orvane::CoinUI::CurrencyUITextPunch;

namespace {

// The holder label serves as the first label and as the model for further ones. The punch sits on
// its parent, stretched over the canvas so that a label can show anywhere.
struct CurrencyUITextPunchTest : ::testing::Test, test::EconomyWorld {
  CurrencyUITextPunch* punch = nullptr;
  engine::Object* holder = nullptr;

  CurrencyUITextPunchTest() {
    Element("TextPunch", [&](engine::Object& o) {
      auto* rect = o.GetComponent<engine::RectTransform>();
      rect->anchorMin = glm::vec2(0.0f);
      rect->anchorMax = glm::vec2(1.0f);
      rect->sizeDelta = glm::vec2(0.0f);
      holder = world.CreateObject("Label", &o);
      holder->AddComponent<engine::RectTransform>()->sizeDelta = {600, 100};
      // The fade works through this group's alpha, which the last test reads.
      holder->AddComponent<engine::CanvasGroup>();
      holder->AddComponent<engine::Text>();
      punch = o.AddComponent<CurrencyUITextPunch>();
      punch->dontDestroyOnLoad = false;
      punch->holder = engine::Ref<engine::RectTransform>(holder->GetComponent<engine::RectTransform>());
    });
    world.Step();  // lays the canvas out
  }
  // Every label the punch made, the holder first: (shown text or "off").
  std::vector<std::string> Labels() const {
    std::vector<std::string> out;
    // Further labels are siblings of the holder, so walking the parent's children finds them in
    // the order they were made.
    for (std::size_t i = 0; i < holder->Parent()->ChildCount(); ++i) {
      engine::Object* label = holder->Parent()->GetChild(i);
      out.push_back(label->ActiveSelf() ? label->GetComponent<engine::Text>()->GetText() : "off");
    }
    return out;
  }
  using Texts = std::vector<std::string>;
};

TEST_F(CurrencyUITextPunchTest, ShowsThePictureThenTheRoundedAbbreviatedGain) {
  struct Case {
    const char* sprite;
    double value;
    const char* text;
  };
  // Halves go to the even neighbour, so 2.5 shows +2 and 3.5 shows +4, and 1500 is abbreviated.
  for (const Case& c : {Case{"COIN", 12, "<sprite=\"COIN\"> +12"}, Case{"COIN", 1500, "<sprite=\"COIN\"> +1.5K"},
                        Case{"Iron", 2.5, "<sprite=\"Iron\"> +2"}, Case{"Gold", 3.5, "<sprite=\"Gold\"> +4"}}) {
    EXPECT_EQ(punch->PunchText(c.sprite, c.value), c.text);
  }
  // Parsing proves that the tag is well formed: it becomes a picture run, and the space after it
  // stays with the amount.
  const auto runs = engine::RichText::Parse(punch->PunchText("COIN", 1500));
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].kind, engine::TextRunKind::Sprite);
  EXPECT_EQ(runs[0].text, "COIN");
  EXPECT_EQ(runs[1].text, " +1.5K");
}

TEST_F(CurrencyUITextPunchTest, GainsWhileShowingAddUpAndAfterTheEndTheNextStartsAfresh) {
  // Without a picture name the gain uses "COIN", and without a position the label stays where it
  // is.
  CurrencyUITextPunch::PlayAnimationWorld(1);
  EXPECT_EQ(Labels(), (Texts{"<sprite=\"COIN\"> +1"}));
  RunFor(0.5);
  CurrencyUITextPunch::PlayAnimationWorld(1);
  EXPECT_EQ(Labels(), (Texts{"<sprite=\"COIN\"> +2"}));
  // 1.4 s after the first gain but 0.9 s after the second. The further 0.2 s passes the end of the
  // restarted show, which therefore lasts between 0.9 and 1.1 s.
  RunFor(0.9);
  EXPECT_EQ(Labels(), (Texts{"<sprite=\"COIN\"> +2"})) << "the second gain restarted the show";
  RunFor(0.2);
  EXPECT_EQ(Labels(), (Texts{"off"})) << "back in the pool";
  // -1 marks that nothing is adding up, so the next gain starts at its own amount instead of
  // adding to the old 2.
  EXPECT_EQ(punch->currentValue, -1);
  CurrencyUITextPunch::PlayAnimationWorld(1);
  EXPECT_EQ(Labels(), (Texts{"<sprite=\"COIN\"> +1"}));
}

TEST_F(CurrencyUITextPunchTest, AnotherPictureTakesALabelOfItsOwnAndLabelsAreReused) {
  CurrencyUITextPunch::PlayAnimationWorld(1, "Iron");
  CurrencyUITextPunch::PlayAnimationWorld(1, "Gold");
  // Finds the label already showing Iron, although Gold came in between: 1 + 1 = 2, with Gold left
  // at 1.
  CurrencyUITextPunch::PlayAnimationWorld(1, "Iron");
  EXPECT_EQ(Labels(), (Texts{"<sprite=\"Iron\"> +2", "<sprite=\"Gold\"> +1"})) << "iron never adds to gold";
  // Ends every running show at once and returns the labels to the pool without waiting for the
  // fade.
  CurrencyUITextPunch::AnimationEnded();
  EXPECT_EQ(Labels(), (Texts{"off", "off"}));
  EXPECT_EQ(punch->ShowingCount(), 0u);
  // Labels are not tied to a picture: Gold now takes the first one, which showed Iron before, and
  // the coin gain takes the second.
  CurrencyUITextPunch::PlayAnimationWorld(5, "Gold");
  CurrencyUITextPunch::PlayAnimationWorld(7);
  EXPECT_EQ(Labels(), (Texts{"<sprite=\"Gold\"> +5", "<sprite=\"COIN\"> +7"}));
  EXPECT_EQ(punch->LabelCount(), 2u) << "no copy while a label is free";
}

TEST_F(CurrencyUITextPunchTest, ItPopsWhereTheGainHappenedRisesAndFades) {
  auto* rect = holder->GetComponent<engine::RectTransform>();
  auto* group = holder->GetComponent<engine::CanvasGroup>();
  CurrencyUITextPunch::PlayAnimationUI(3, {100.0f, 600.0f});
  world.Step();
  // The middle of the label's bounds, which does not depend on where its pivot is.
  const glm::vec2 start = (rect->ScreenBounds().min + rect->ScreenBounds().max) * 0.5f;
  EXPECT_NEAR(start.x, 100.0f, 1.0f);
  EXPECT_NEAR(start.y, 600.0f, 2.0f);
  EXPECT_LT(holder->GetTransform().LocalScale().x, 1.0f) << "the pop starts small";
  RunFor(0.12);
  // The pop overshoots its normal size before settling at exactly 1.
  EXPECT_GT(holder->GetTransform().LocalScale().x, 1.1f);
  RunFor(0.5);
  EXPECT_EQ(holder->GetTransform().LocalScale().x, 1.0f);
  // Screen y grows downwards, so rising makes the value smaller.
  EXPECT_LT(rect->ScreenBounds().max.y, start.y + 50.0f - 20.0f) << "it has risen";
  EXPECT_EQ(group->alpha, 1.0f);
  // A little over 0.9 s into the show, which leaves only its fading end.
  RunFor(0.3);
  EXPECT_LT(group->alpha, 0.6f) << "fading in its last moments";

  // The middle of the view, ten units in front of the camera; a point behind it moves nothing.
  CurrencyUITextPunch::PlayAnimationWorld(1, glm::vec3(0.0f, 0.0f, 10.0f));
  // Still the coin picture and still showing, so both gains go to the label that rect refers to.
  // The second point is behind the camera and must leave it where the first one put it.
  CurrencyUITextPunch::PlayAnimationWorld(1, glm::vec3(0.0f, 0.0f, -10.0f));
  world.Step();
  const glm::vec2 centre = (rect->ScreenBounds().min + rect->ScreenBounds().max) * 0.5f;
  // 270 and 480 are the middle of the view in pixels, where a point straight ahead of the camera
  // falls.
  EXPECT_NEAR(centre.x, 270.0f, 1.0f);
  EXPECT_NEAR(centre.y, 480.0f, 2.0f);
}

}  // namespace
