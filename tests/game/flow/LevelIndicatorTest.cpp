#include "game/flow/LevelIndicator.h"

#include <gtest/gtest.h>

#include "engine/app/EngineWorld.h"
#include "engine/core/World.h"
#include "game/flow/GameManager.h"

namespace {

struct LevelIndicatorTest : ::testing::Test {
  engine::EngineWorld world;
  engine::Object* label = nullptr;
  Orvane::LevelIndicator* indicator = nullptr;

  LevelIndicatorTest() {
    world.Scenes().CreateScene("Level");
    Orvane::LevelManagement::GameManager::SetFakeLevel(7);
    engine::Object* root = world.CreateObject("LevelIndicator");
    root->SetActive(false);
    label = world.CreateObject("Text", root);
    label->SetActive(false);
    indicator = root->AddComponent<Orvane::LevelIndicator>();
    indicator->textLevel = engine::Ref<engine::Text>(label->AddComponent<engine::Text>());
    root->SetActive(true);
  }
};

TEST_F(LevelIndicatorTest, ShowsTheFakeLevelAtItsStart) {
  world.Step();
  EXPECT_EQ(indicator->textLevel->text, "Level 7");
  EXPECT_TRUE(label->ActiveSelf());
}

// Whoever drives the indicator may give it a level before its start (its Start runs later in the
// same frame): the start then shows that level, not the fake level.
TEST_F(LevelIndicatorTest, ALevelGivenBeforeItsStartIsKept) {
  indicator->SetLevel(3);
  world.Step();
  EXPECT_EQ(indicator->textLevel->text, "Level 3");
  EXPECT_TRUE(label->ActiveSelf());
  indicator->SetLevel(4);
  EXPECT_EQ(indicator->textLevel->text, "Level 4");
}

}  // namespace
