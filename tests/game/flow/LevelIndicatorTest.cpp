#include "game/flow/LevelIndicator.h"

#include <gtest/gtest.h>

#include "engine/app/EngineWorld.h"
#include "engine/core/World.h"
#include "game/flow/GameManager.h"

namespace {

TEST(LevelIndicator, ShowsTheFakeLevelAtItsStart) {
  engine::EngineWorld world;
  world.Scenes().CreateScene("Level");
  Orvane::LevelManagement::GameManager::SetFakeLevel(7);
  engine::Object* root = world.CreateObject("LevelIndicator");
  root->SetActive(false);
  engine::Object* label = world.CreateObject("Text", root);
  label->SetActive(false);
  auto* indicator = root->AddComponent<Orvane::LevelIndicator>();
  indicator->textLevel = engine::Ref<engine::Text>(label->AddComponent<engine::Text>());
  root->SetActive(true);
  world.Step();
  EXPECT_EQ(indicator->textLevel->text, "Level 7");
  EXPECT_TRUE(label->ActiveSelf());
}

}  // namespace
