/*
 * Exercises the small helpers for collections, layer masks, strings, vectors, scene objects and
 * labels, mostly by comparing single calls with known results. The label animation needs time to
 * pass, so it runs on the routine fixture, which starts a routine and advances the clock. The last
 * test loads dictionaries through a component registered here, whose Reflect names the fields that
 * the JSON fills.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "engine/app/EngineWorld.h"
#include "engine/core/World.h"
#include "engine/data/ContentLibrary.h"
#include "game/utils/ICollectionExtensions.h"
#include "game/utils/LayerMaskExtensions.h"
#include "game/utils/RoutineFixture.h"
#include "game/utils/SceneObjectExtensions.h"
#include "game/utils/SerializableDictionary.h"
#include "game/utils/StringExtensions.h"
#include "game/utils/TextLabelExtensions.h"
#include "game/utils/Vector2Extensions.h"
#include "game/utils/Vector2IntExtensions.h"
#include "game/utils/Vector3Extensions.h"

using namespace KobResources::KobUtils;

namespace {

TEST(Extensions, CollectionsLayerMasksAndStrings) {
  const std::vector<int> empty, one{1};
  // The element type can't be deduced from nullptr, so the template argument is spelled out here
  // only.
  EXPECT_FALSE(ICollectionExtensions::IsValidAndNotEmpty<std::vector<int>>(nullptr));
  EXPECT_FALSE(ICollectionExtensions::IsValidAndNotEmpty(&empty));
  EXPECT_TRUE(ICollectionExtensions::IsValidAndNotEmpty(&one));
  EXPECT_TRUE(ICollectionExtensions::IsInvalidOrEmpty(&empty));

  // 5 is binary 101, so layers 0 and 2 are in the mask and layer 1 is not. 31 is the highest layer
  // a 32-bit mask can hold.
  const engine::LayerMask mask{5};
  EXPECT_TRUE(LayerMaskExtensions::Contains(mask, 2));
  EXPECT_FALSE(LayerMaskExtensions::Contains(mask, 1));
  EXPECT_TRUE(LayerMaskExtensions::DoesNotContain(mask, 31));

  struct Case {
    const char* a;
    const char* b;
    bool contains;
  };
  // ContainsExt looks up each character of the second text on its own. "ant" passes though it is
  // no substring of "train", "tt" passes though there is only one t, and an empty second text
  // passes because it has no character to miss.
  for (const Case& c : {Case{"train", "ant", true}, Case{"train", "tt", true}, Case{"train", "x", false},
                        Case{"train", "", true}, Case{"", "a", false}})
    EXPECT_EQ(StringExtensions::ContainsExt(c.a, c.b), c.contains) << c.a << " / " << c.b;
  EXPECT_FALSE(StringExtensions::HasCharacter("   "));
  EXPECT_FALSE(StringExtensions::HasCharacter(""));
  EXPECT_TRUE(StringExtensions::HasCharacter(" a "));
  // Only spaces count as blank; a tab is a character like any other.
  EXPECT_TRUE(StringExtensions::HasCharacter("\t"));
}

TEST(Extensions, VectorsAndTheQuadraticFormula) {
  // x² - 3x + 2 has the discriminant 9 - 8 = 1, giving (3 + 1) / 2 = 2 and (3 - 1) / 2 = 1, with
  // the plus root in x.
  EXPECT_EQ(Vector2Extensions::QuadraticFormula({1, -3, 2}), glm::vec2(2, 1));
  // The discriminant is 0 - 4 = -4, and the missing real root is reported as NaN, so callers have
  // to test for it.
  EXPECT_TRUE(std::isnan(Vector2Extensions::QuadraticFormula({1, 0, 1}).x));
  EXPECT_EQ(Vector2Extensions::FromPlaneToVector3({1, 2}), glm::vec3(1, 0, 2));
  EXPECT_EQ(Vector3Extensions::ToVector2XZ({1, 2, 3}), glm::vec2(1, 3));
  EXPECT_EQ(Vector3Extensions::Clamp({-5, 5, 0.5f}, {0, 0, 0}, {1, 1, 1}), glm::vec3(0, 1, 0.5f));

  engine::EngineWorld world;
  std::set<int> seen;
  // Both ends are included, so {1, 3} must yield three values. With even odds, 200 draws miss one
  // of them with a chance of about (2/3)^200, which is practically nil.
  for (int i = 0; i < 200; ++i) seen.insert(Vector2IntExtensions::RandomFloatMinMax({1, 3}));
  EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
  for (int i = 0; i < 50; ++i) {
    const float f = Vector2Extensions::RandomFloatMinMax({2, 4});
    EXPECT_TRUE(f >= 2 && f <= 4);
  }
}

TEST(Extensions, PathsAndUniqueIdsOfSceneObjects) {
  engine::EngineWorld world;
  world.Scenes().CreateScene("Game");
  engine::Object* rail = world.CreateObject("Rail", world.CreateObject("Zone", world.CreateObject("World")));
  EXPECT_EQ(SceneObjectExtensions::GetPath(*rail), "World/Zone/Rail");
  const std::string id = SceneObjectExtensions::GetUniqueID(*rail);
  // The id ends with the first and last characters of the path, not of the object's name: W from
  // World and l from Rail.
  EXPECT_EQ(id.substr(id.size() - 2), "Wl");
  rail->GetTransform().SetPosition({1, 0, 0});
  EXPECT_NE(SceneObjectExtensions::GetUniqueID(*rail), id);  // depends on the position
}

// The sum counts UTF-16 code units (é is one unit of 233, an emoji two surrogates) and the text
// ends with whole characters.
TEST(Extensions, UniqueIdsCountUtf16CodeUnitsAndEndWithWholeCharacters) {
  engine::World world;
  world.Scenes().CreateScene("Game");
  // x, y and z weigh 100, 1000 and 10000, so (1, 2, 3) adds 32100 to the 392 of "Rail". These
  // objects are roots, so their path is just their name.
  const struct {
    const char* name;
    glm::vec3 position;
    const char* id;
  } cases[] = {
      {"Café", {0, 0, 0}, "499Cé"},                                 // 67 + 97 + 102 + 233
      {"Rail", {1, 2, 3}, "32492Rl"},                               // 392 + 100 + 2000 + 30000
      {"A\xF0\x9F\x98\x80", {0, 0, 0}, "112254A\xF0\x9F\x98\x80"},  // 65 + 0xD83D + 0xDE00
      {"Ö", {0, 0, 10}, "100214ÖÖ"},                                // one character is first and last
  };
  for (const auto& c : cases) {
    engine::Object* o = world.CreateObject(c.name);
    o->GetTransform().SetPosition(c.position);
    EXPECT_EQ(SceneObjectExtensions::GetUniqueID(*o), c.id) << c.name;
  }
}

using TextLabelTest = test::RoutineFixture;

TEST_F(TextLabelTest, AnimateValueChangeShowsTheMiddleHalfwayAndEndsOnTheNewValue) {
  std::string label;
  Start(TextLabelExtensions::AnimateValueChange([&](const std::string& t) { label = t; }, 0, 10, 1.0f));
  // The routine runs up to its first wait inside Start, so the old value shows before any frame
  // has passed.
  EXPECT_EQ(label, "0");
  RunFor(0.5);
  EXPECT_EQ(label, "5");
  // Together with the first half second this makes 1.1 s, safely past the duration of 1 s.
  RunFor(0.6);
  EXPECT_EQ(label, "10");
}

struct Lookup : engine::Behaviour {
  ORVANE_COMPONENT(Lookup)
 public:
  StringFloatDictionary weights;
  StringSceneObjectDictionary places;
  IntSceneObjectDictionary byLevel;
  void Reflect(engine::Visitor& v) override {
    v("weights", weights);
    v("places", places);
    v("byLevel", byLevel);
  }
};
ORVANE_REGISTER_COMPONENT(Lookup);

TEST(Extensions, DesignerDictionariesLoadFromJsonObjects) {
  engine::EngineWorld world;
  engine::ContentLibrary library(ORVANE_SOURCE_DIR "/content");
  std::vector<std::unique_ptr<engine::Object>> roots;
  std::vector<std::string> errors;
  const auto scene = nlohmann::json::parse(R"({"objects": [
    {"name": "Home"},
    {"name": "L", "components": [{"type": "Lookup", "weights": {"iron": 0.5, "gold": 2},
      "places": {"start": "Home"}, "byLevel": {"3": "Home"}}]}]})");
  ASSERT_TRUE(library.BuildObjects(scene, "test", roots, errors)) << (errors.empty() ? "" : errors[0]);
  auto* lookup = roots[1]->GetComponent<Lookup>();
  EXPECT_EQ(lookup->weights, (StringFloatDictionary{{"gold", 2.0f}, {"iron", 0.5f}}));
  EXPECT_EQ(lookup->places.at("start").Get(), roots[0].get());
  // JSON keys are text, so "3" has to be converted to the integer 3 for this dictionary.
  EXPECT_EQ(lookup->byLevel.at(3).Get(), roots[0].get());
}

}  // namespace
