/*
 * Builds a row of text tags under one nominator, lets the world's start step name them, and checks
 * the texts, the names used and the warnings logged. The cases go from enough names, through too
 * few, to none at all. Which tag gets which name is left open, so names are compared as sets.
 */
#include "game/train/PlayerNominator.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/app/EngineWorld.h"
#include "engine/core/World.h"
#include "game/utils/TestLogCapture.h"

using Orvane::Country;
using Orvane::PlayerNominator;

namespace {

struct NominatorTest : ::testing::Test {
  engine::EngineWorld world;
  std::vector<engine::Text*> tags;

  PlayerNominator* Make(int tagCount, std::vector<Orvane::NameDefinitions> definitions) {
    world.Scenes().CreateScene("Level");
    engine::Object* root = world.CreateObject("NameTags");
    // The root stays off until the definitions and tags are filled in, so that the nominator
    // cannot start with empty lists.
    root->SetActive(false);
    auto* nominator = root->AddComponent<PlayerNominator>();
    nominator->definitions = std::move(definitions);
    for (int i = 0; i < tagCount; ++i) {
      tags.push_back(world.CreateObject("Tag" + std::to_string(i), root)->AddComponent<engine::Text>());
      nominator->nameTextObjects.emplace_back(tags.back());
    }
    root->SetActive(true);
    world.Step();  // the start step names them
    return nominator;
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (engine::Text* t : tags) texts.push_back(t->text);
    return texts;
  }
};

TEST(Nominator, EveryCountryHasItsFlagCodeAndAnythingElseTheBlankOne) {
  // The last two values, 11 and -1, lie just outside the named countries at either end and must
  // fall back to the blank code.
  const std::pair<Country, const char*> cases[] = {
      {Country::None, "BL"},           {Country::Argentina, "AR"},    {Country::Brazil, "BR"},
      {Country::China, "CN"},          {Country::England, "EN"},      {Country::Italy, "IT"},
      {Country::Japan, "JP"},          {Country::Portugal, "PT"},     {Country::Russia, "RU"},
      {Country::Spain, "SP"},          {Country::UnitedStates, "US"}, {static_cast<Country>(11), "BL"},
      {static_cast<Country>(-1), "BL"}};
  for (auto [country, code] : cases) EXPECT_STREQ(Orvane::FlagCode(country), code) << static_cast<int>(country);
  EXPECT_EQ(PlayerNominator::TagText(Country::None, "Ana"), "<sprite name=\"BL\"> Ana");
}

TEST_F(NominatorTest, WithEnoughNamesEachIsUsedOnceAfterItsCountrysFlag) {
  test::LogCapture log;
  Make(3, {{Country::Japan, {"Aiko"}}, {Country::Brazil, {"Ana", "Pedro"}}});
  const std::vector<std::string> all = Texts();
  // Three tags giving a set of these three texts means no name was used twice; a repeat would
  // leave one out.
  const std::set<std::string> texts(all.begin(), all.end());
  EXPECT_EQ(texts, (std::set<std::string>{"<sprite name=\"JP\"> Aiko", "<sprite name=\"BR\"> Ana",
                                          "<sprite name=\"BR\"> Pedro"}));
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
}

// Fewer names than tags once drew for ever; now the names come round again with a number.
TEST_F(NominatorTest, WhenTheNamesRunOutTheyAreReusedWithANumberAndOneWarning) {
  test::LogCapture log;
  // Marco is listed under both countries, so seven tags share two different names and at least
  // five must carry a number.
  PlayerNominator* nominator = Make(7, {{Country::Italy, {"Marco"}}, {Country::Spain, {"Hugo", "Marco"}}});
  const std::set<std::string> names(nominator->usedNames.begin(), nominator->usedNames.end());
  EXPECT_EQ(names.size(), 7u) << "every tag distinct";
  EXPECT_TRUE(names.count("Marco") && names.count("Hugo"));
  for (const std::string& name : names) {
    const bool plain = name == "Marco" || name == "Hugo";
    // A search from the back that may only match at position 0 is a test for the prefix, here the
    // name and a space before its number.
    const bool numbered = name.rfind("Marco ", 0) == 0 || name.rfind("Hugo ", 0) == 0;
    EXPECT_TRUE(plain || numbered) << name;
  }
  // One warning for the whole row, not one for each name used again.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
}

TEST_F(NominatorTest, NoNamesAtAllLeaveTheTagsAsTheyAreWithAWarning) {
  test::LogCapture log;
  Make(2, {{Country::China, {}}});
  EXPECT_EQ(Texts(), (std::vector<std::string>{"", ""}));
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
}

}  // namespace
