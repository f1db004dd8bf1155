/*
 * Checks how Singleton finds, makes and refuses an instance. Instance() prefers a live component,
 * makes a persistent object if there is none, and returns null once the instance has been
 * destroyed. That refusal is remembered per type, outside the world.
 */
#include <gtest/gtest.h>

#include "engine/app/EngineWorld.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "game/utils/Singleton.h"

using KobResources::KobUtils::Singleton;

namespace {

struct Settings : Singleton<Settings> {
  ORVANE_COMPONENT(Settings)
};

struct SingletonTest : ::testing::Test {
  engine::EngineWorld world;
  void SetUp() override {
    // The shutdown mark outlives the world, so it is cleared before and after each test; left set,
    // Instance() would return null in the next one.
    Settings::ResetShutdown();
    world.Scenes().CreateScene("Game");
  }
  void TearDown() override { Settings::ResetShutdown(); }
};

TEST_F(SingletonTest, FindsALiveInstanceBeforeMakingOne) {
  auto* placed = world.CreateObject("Placed")->AddComponent<Settings>();
  EXPECT_EQ(Settings::Instance(), placed);
}

TEST_F(SingletonTest, MakesAPersistentObjectOnDemandOnce) {
  Settings* made = Settings::Instance();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetObject().Name(), "Settings (Singleton)");
  EXPECT_EQ(made->GetObject().GetScene(), &world.Scenes().PersistentScene());
  EXPECT_EQ(Settings::Instance(), made);
}

TEST_F(SingletonTest, AfterTheInstanceIsDestroyedNothingIsReturnedOrCreated) {
  Settings* made = Settings::Instance();
  world.Destroy(&made->GetObject());
  EXPECT_TRUE(Settings::ShuttingDown());
  const std::size_t objects = world.LiveObjectCount();
  EXPECT_EQ(Settings::Instance(), nullptr);
  EXPECT_EQ(world.LiveObjectCount(), objects);
}

}  // namespace
