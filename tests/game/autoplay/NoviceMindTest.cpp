// The novice's decisions from views made by hand: it reads the hint, taps what it can buy, pays
// standing in the circle, goes where the pointer's marker shows, and chooses only among the things
// of the view it is given.
#include "game/autoplay/NoviceMind.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <string>
#include <vector>

namespace {

using Orvane::NoviceChoice;
using Orvane::NoviceMind;
using Orvane::NoviceView;
using Orvane::SeenKind;
using Orvane::SeenThing;
using Hint = NoviceMind::Hint;

// A view of a 540 x 960 screen with the miner in the middle and these things round it.
NoviceView ViewOf(std::vector<SeenThing> things, double time = 10.0) {
  NoviceView view;
  view.time = time;
  view.screen = {540.0f, 960.0f};
  view.minerSeen = true;
  view.miner = {270.0f, 600.0f};
  view.things = std::move(things);
  view.counters.coins = 0.0;
  view.counters.iron = 0.0;
  view.counters.gold = 0.0;
  return view;
}

SeenThing Thing(SeenKind kind, int id, glm::vec2 offset, float size = 1.0f) {
  SeenThing t;
  t.kind = kind;
  t.id = id;
  t.offset = offset;
  t.size = size;
  const glm::vec2 at(270.0f + offset.x * 40.0f, 600.0f - offset.y * 40.0f);
  t.box = {at - glm::vec2(20.0f), at + glm::vec2(20.0f)};
  return t;
}

// The first choice past the moment's pause a new plan begins with.
NoviceChoice Settled(NoviceMind& mind, NoviceView view) {
  NoviceChoice choice;
  for (int look = 0; look < 4; ++look, view.time += 0.3) choice = mind.Decide(view);
  return choice;
}

// The push in ground terms (x right, y up the screen), for comparing with an offset.
glm::vec2 Ground(glm::vec2 stick) { return {stick.x, -stick.y}; }

TEST(NoviceMindTest, TheHintOnScreenIsReadByItsTitleWhateverItsCase) {
  const std::pair<const char*, Hint> cases[] = {
      {"Drag to walk", Hint::Walk},
      {"Mine the rocks", Hint::Mine},
      {"Mine 2 more iron", Hint::Mine},
      {"Find some gold", Hint::FindGold},
      {"BUILD THE RAILWAY", Hint::Pay},
      {"All aboard!", Hint::Board},
      {"Ride to the station", Hint::Ride},
      {"Sell your gold", Hint::Sell},
      {"Upgrade your hammer", Hint::Upgrade},
      {"Hammer the dark rock", Hint::FindGold},
      {"Level 1", Hint::None},
  };
  for (const auto& [text, hint] : cases) {
    NoviceView view = ViewOf({});
    view.texts.push_back({"12", {}});
    view.texts.push_back({text, {}});
    EXPECT_EQ(NoviceMind::ReadHint(view), hint) << text;
  }
}

// It can only choose among what the view holds: with a vein in view it walks into that one, and
// with the same vein gone from the view (out of the camera's sight) it does not walk there.
TEST(NoviceMindTest, ItGoesForAVeinInViewAndNeverForOneTheViewDoesNotHold) {
  NoviceMind seeing;
  const NoviceChoice toVein =
      Settled(seeing, ViewOf({Thing(SeenKind::Rock, 1, {-2, 0}), Thing(SeenKind::IronRock, 2, {3, 4})}));
  EXPECT_EQ(toVein.doing, "mining ore");
  EXPECT_GT(glm::dot(glm::normalize(Ground(toVein.stick)), glm::normalize(glm::vec2(3, 4))), 0.99f);

  NoviceMind blind;
  EXPECT_EQ(Settled(blind, ViewOf({Thing(SeenKind::Rock, 1, {-2, 0})})).doing, "looking around");
}

// With a pocketful of iron it walks into the pay circle and stands in it while the iron goes.
TEST(NoviceMindTest, ItWalksIntoThePayCircleWithIronAndStandsThere) {
  NoviceMind mind;
  NoviceView far = ViewOf({Thing(SeenKind::PayCircle, 7, {0, 4}, 2.0f)});
  far.counters.iron = 12.0;
  const NoviceChoice walking = Settled(mind, far);
  EXPECT_EQ(walking.doing, "walking to the rail's end");
  EXPECT_LT(walking.stick.y, -0.9f) << "up the screen, to the circle";
  NoviceView in = ViewOf({Thing(SeenKind::PayCircle, 7, {0.1f, 0.2f}, 2.0f)}, 12.0);
  in.counters.iron = 11.0;
  const NoviceChoice paying = Settled(mind, in);
  EXPECT_EQ(paying.doing, "paying iron into the rail");
  EXPECT_EQ(paying.stick, glm::vec2(0.0f));

  NoviceMind poor;  // two iron: not yet worth the walk
  NoviceView little = ViewOf({Thing(SeenKind::PayCircle, 7, {0, 4}, 2.0f)});
  little.counters.iron = 2.0;
  EXPECT_NE(Settled(poor, little).doing, "walking to the rail's end");
}

// While the hint asks for the railway the rail comes first: a long stretch paid does not send it
// back to the train it saw, it walks on to the next circle.
TEST(NoviceMindTest, UnderTheRailwayHintItPaysOnRatherThanGoingBackToTheTrain) {
  NoviceMind mind;
  for (int circle = 1; circle <= 12; ++circle) {
    NoviceView paying = ViewOf({Thing(SeenKind::PayCircle, circle, {0.1f, 0.2f}, 2.0f)}, 10.0 + circle * 2.0);
    if (circle == 1) paying.things.push_back(Thing(SeenKind::Locomotive, 3, {-10, 0}, 4.0f));
    paying.texts.push_back({"Build the railway", {}});
    paying.counters.iron = 20.0;
    EXPECT_EQ(Settled(mind, paying).doing, "paying iron into the rail") << circle;
  }
  NoviceView next = ViewOf({Thing(SeenKind::PayCircle, 40, {0, 4}, 2.0f)}, 40.0);
  next.texts.push_back({"Build the railway", {}});
  next.counters.iron = 12.0;
  EXPECT_EQ(Settled(mind, next).doing, "walking to the rail's end");
}

// The upgrade screen open: the hammer's button is tapped in its middle when the coins cover it,
// a greyed one never; with nothing to buy the visit ends without a tap.
TEST(NoviceMindTest, AtTheUpgradeScreenItTapsTheHammerFirstAndNothingGreyedOut) {
  auto screen = [](bool hammerPressable, bool speedPressable) {
    NoviceView view = ViewOf({});
    view.counters.coins = 40.0;
    view.texts = {{"Move speed", {{100, 300}, {300, 340}}}, {"Hammer power", {{100, 420}, {300, 460}}}};
    view.buttons = {{"20", {{350, 300}, {450, 350}}, speedPressable},
                    {"25", {{350, 420}, {450, 470}}, hammerPressable}};
    return view;
  };
  NoviceMind mind;
  const NoviceChoice buy = mind.Decide(screen(true, true));
  ASSERT_TRUE(buy.tap);
  EXPECT_EQ(*buy.tap, glm::vec2(400.0f, 445.0f)) << "the hammer's button, though the speed is cheaper";
  const NoviceChoice speed = mind.Decide(screen(false, true));
  ASSERT_TRUE(speed.tap);
  EXPECT_EQ(*speed.tap, glm::vec2(400.0f, 325.0f));
  NoviceMind broke;
  NoviceView none = screen(false, false);
  none.counters.coins = 5.0;
  EXPECT_FALSE(broke.Decide(none).tap);
}

// The pointer's marker over a rock leads into that rock, over the circle onto it; the border
// arrow, with no marker in view, is followed where it points.
TEST(NoviceMindTest, ThePointersMarkerAndArrowLeadTheWay) {
  NoviceMind mind;
  NoviceView marked = ViewOf({Thing(SeenKind::Rock, 1, {-3, 2}), Thing(SeenKind::Rock, 2, {2, 5})});
  marked.texts.push_back({"Mine the rocks", {}});
  marked.markers.push_back({{350.0f, 380.0f}, {2.1f, 5.2f}});
  const NoviceChoice toMarked = Settled(mind, marked);
  EXPECT_EQ(toMarked.doing, "mining the marked rock");
  EXPECT_GT(glm::dot(glm::normalize(Ground(toMarked.stick)), glm::normalize(glm::vec2(2, 5))), 0.99f);

  NoviceMind follower;
  NoviceView arrow = ViewOf({});
  arrow.texts.push_back({"Mine the rocks", {}});
  arrow.arrow = Orvane::SeenArrow{{500.0f, 900.0f}, glm::normalize(glm::vec2(0.5f, 0.8f))};
  const NoviceChoice following = Settled(follower, arrow);
  EXPECT_EQ(following.doing, "following the arrow");
  EXPECT_GT(glm::dot(glm::normalize(following.stick), arrow.arrow->pointing), 0.99f);
}

// Aboard it rests; at the marker over the cabin it walks in; a train in view with no marker over
// its cabin cannot go yet, so it does not try.
TEST(NoviceMindTest, ItBoardsAtTheCabinsMarkerAndRestsAboard) {
  NoviceMind mind;
  NoviceView hinted = ViewOf({Thing(SeenKind::Locomotive, 3, {0, -3}, 4.0f), Thing(SeenKind::Marker, 4, {0, -4})});
  hinted.texts.push_back({"All aboard!", {}});
  const NoviceChoice boarding = Settled(mind, hinted);
  EXPECT_EQ(boarding.doing, "boarding the train");
  EXPECT_GT(boarding.stick.y, 0.9f) << "down the screen, to the cabin";
  NoviceView aboard = hinted;
  aboard.riding = true;
  const NoviceChoice riding = mind.Decide(aboard);
  EXPECT_EQ(riding.doing, "riding");
  EXPECT_EQ(riding.stick, glm::vec2(0.0f));
  EXPECT_EQ(mind.Rides(), 1);

  NoviceMind waiting;
  NoviceView noMarker = ViewOf({Thing(SeenKind::Locomotive, 3, {0, -3}, 4.0f)});
  noMarker.texts.push_back({"All aboard!", {}});
  EXPECT_NE(Settled(waiting, noMarker).doing, "boarding the train");
}

}  // namespace
