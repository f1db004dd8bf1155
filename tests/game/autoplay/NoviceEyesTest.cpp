// The novice's eyes on a small scene headless: what the walking camera shows is seen, with the
// kind its look tells and its place on the ground from the miner; what lies outside the view, or
// under an opaque panel, is not; the HUD's texts and counters read as drawn.
#include "game/autoplay/NoviceEyes.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "game/mining/ContentWorld.h"
#include "tests/game/autoplay/NoviceScene.h"

namespace {

using Orvane::NoviceEyes;
using Orvane::NoviceView;
using Orvane::SeenKind;

// The player at the origin under the walking camera; a rock showing iron veins in front of it and
// another just as near off to the side, beyond the camera's view; a counter of iron and a hint.
const nlohmann::json kScene = novice_test::UnderTheWalkingCamera(nlohmann::json::parse(R"([
  {"name": "MiningBlockBase", "position": [1, 0, 5], "children": [
    {"name": "Body", "position": [0, 0.5, 0], "components": [{"type": "MeshRenderer", "mesh": "BevelledBlock", "color": "#A8887A"}]},
    {"name": "IronVeins", "position": [0, 0.5, 0], "children": [
      {"name": "Vein", "position": [0.45, 0, 0], "scale": 0.2, "components": [{"type": "MeshRenderer", "color": "#D9823B"}]}]}]},
  {"name": "MiningBlockBase", "position": [-5, 0, 0], "children": [
    {"name": "IronVeins", "position": [0, 0.5, 0], "children": [
      {"name": "Vein", "scale": 0.5, "components": [{"type": "MeshRenderer", "color": "#D9823B"}]}]}]},
  {"name": "Hud", "components": [{"type": "Canvas"}, {"type": "RectTransform"}], "children": [
    {"name": "IronCounter", "components": [{"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1],
     "pivot": [0, 1], "anchoredPosition": [30, -30], "sizeDelta": [300, 100]}], "children": [
      {"name": "Icon", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 1],
       "sizeDelta": [100, 0], "pivot": [0, 0.5]}, {"type": "Image", "sprite": "iron"}]},
      {"name": "IronText", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
       "sizeDelta": [-110, 0], "anchoredPosition": [55, 0]}, {"type": "Text", "text": "12", "fontSize": 64}]}]},
    {"name": "Hint", "components": [{"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1],
     "pivot": [0.5, 1], "anchoredPosition": [0, -300], "sizeDelta": [0, 100]},
     {"type": "Text", "text": "<b>Mine 2 more iron</b>", "fontSize": 56}]},
    {"name": "Panel", "active": false, "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
     "sizeDelta": [0, 0]}, {"type": "Image", "color": "#1B2330F0"}]}]}
])"));

struct NoviceEyesTest : ::testing::Test, mining_test::ContentWorld {
  NoviceEyes eyes;
  NoviceView view;

  void SetUp() override {
    ASSERT_TRUE(Load("Eyes", kScene)) << ::testing::PrintToString(errors);
    Frames(3);  // the virtual camera has driven the main one, the UI is laid out
  }
  std::vector<const Orvane::SeenThing*> Seen(SeenKind kind) const {
    std::vector<const Orvane::SeenThing*> seen;
    for (const auto& t : view.things)
      if (t.kind == kind) seen.push_back(&t);
    return seen;
  }
};

// The one rock in view is seen, as a rock with iron (its veins show), on the ground where it stands
// from the miner; the other, as near but off to the side of the view, is not seen at all.
TEST_F(NoviceEyesTest, OnlyWhatTheCameraShowsIsSeenWithItsKindAndPlace) {
  eyes.Look(world, view);
  EXPECT_TRUE(view.minerSeen);
  const auto rocks = Seen(SeenKind::IronRock);
  ASSERT_EQ(rocks.size(), 1u) << "the rock beyond the view's side is not seen";
  EXPECT_NEAR(rocks[0]->offset.x, 1.0f, 0.3f);
  EXPECT_NEAR(rocks[0]->offset.y, 5.0f, 0.3f);
  EXPECT_TRUE(Seen(SeenKind::Rock).empty());
  EXPECT_GT(rocks[0]->box.min.x, view.miner.x) << "to the right of the miner on the screen";
  EXPECT_LT(rocks[0]->box.max.y, view.miner.y) << "above it";
}

// What the HUD shows reads as drawn: the hint without its markup, the counter by its icon.
TEST_F(NoviceEyesTest, TheHudsTextsAndCountersReadAsDrawn) {
  eyes.Look(world, view);
  EXPECT_TRUE(
      std::any_of(view.texts.begin(), view.texts.end(), [](const auto& t) { return t.text == "Mine 2 more iron"; }));
  EXPECT_EQ(view.counters.iron, 12.0);
  EXPECT_FALSE(view.counters.coins) << "no coin counter is drawn";
}

// An opaque panel drawn over the world hides what lies under it.
TEST_F(NoviceEyesTest, AThingUnderAnOpaquePanelIsNotSeen) {
  world.Find("Hud/Panel")->SetActive(true);
  Frames(1);
  eyes.Look(world, view);
  EXPECT_TRUE(Seen(SeenKind::IronRock).empty());
}

// Each look says how far the miner went since the one before.
TEST_F(NoviceEyesTest, ALookSaysHowFarTheMinerWentSinceTheLast) {
  eyes.Look(world, view);
  EXPECT_EQ(view.moved, glm::vec2(0.0f));
  world.Find("Player")->GetTransform().SetPosition({2.0f, 0.05f, -1.0f});
  Frames(1);
  eyes.Look(world, view);
  EXPECT_NEAR(view.moved.x, 2.0f, 1e-3f);
  EXPECT_NEAR(view.moved.y, -1.0f, 1e-3f);
}

const nlohmann::json kColliderRock = nlohmann::json::parse(R"({"name": "MiningBlockBase", "position": [1, 0, 5],
  "components": [{"type": "BoxCollider", "size": [1, 2, 1], "center": [0, 1, 0]}],
  "children": [
    {"name": "Body", "position": [0, 0.5, 0], "components": [{"type": "MeshRenderer", "mesh": "BevelledBlock"}]},
    {"name": "IronVeins", "position": [0, 0.5, 0], "children": [
      {"name": "Vein", "scale": 0.2, "components": [{"type": "MeshRenderer", "color": "#D9823B"}]}]}]})");

// A rock with its collider, as the game's are, and one vein on one of its faces: the walking
// camera looks at its near face from above, so a vein there shows iron, and one on the side turned
// away or on the far face shows nothing but rock.
TEST(NoviceEyesVeinTest, ARockShowsIronOnlyWhereAVeinFacesTheCamera) {
  struct Case {
    const char* face;
    glm::vec3 vein;  // from the middle of the rock's body
    SeenKind seen;
  };
  const Case cases[] = {
      {"near face", {0.0f, 0.1f, -0.45f}, SeenKind::IronRock},
      {"side turned away", {0.45f, 0.1f, 0.2f}, SeenKind::Rock},
      {"far face", {0.0f, 0.1f, 0.45f}, SeenKind::Rock},
  };
  for (const Case& c : cases) {
    nlohmann::json scene = kScene;
    auto& objects = scene["objects"];
    objects.erase(objects.begin() + 4, objects.end());  // the cameras, the ground and the player
    nlohmann::json rock = kColliderRock;
    rock["children"][1]["children"][0]["position"] = {c.vein.x, c.vein.y, c.vein.z};
    objects.push_back(rock);
    mining_test::ContentWorld content;
    ASSERT_TRUE(content.Load("Vein", scene)) << ::testing::PrintToString(content.errors);
    content.Frames(3);
    NoviceEyes eyes;
    NoviceView view;
    eyes.Look(content.world, view);
    ASSERT_EQ(view.things.size(), 1u) << c.face;
    EXPECT_EQ(view.things[0].kind, c.seen) << c.face;
  }
}

TEST(NoviceEyesReadingTest, CountersReadTheirNumbersAbbreviationsSpelledOut) {
  const std::pair<const char*, std::optional<double>> cases[] = {
      {"12", 12.0},          {"1.5K", 1500.0},           {"3M", 3e6},        {"<b>40</b>", 40.0}, {" 7 ", 7.0},
      {"MAX", std::nullopt}, {"12 coins", std::nullopt}, {"", std::nullopt},
  };
  for (const auto& [text, number] : cases) EXPECT_EQ(NoviceEyes::ReadNumber(text), number) << text;
  EXPECT_EQ(NoviceEyes::Shown("<sprite name=\"COIN\"> 25"), "25");
}

}  // namespace
