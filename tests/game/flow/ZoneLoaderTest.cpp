/*
 * Checks which zone a loader creates when it wakes, where it puts the player and what it clears
 * from the scene. Each loader comes from MakeLoader, which fills it in while its object is
 * switched off and then switches it on, so its start-up work is done when the call returns. The
 * saved "LastZone" and the static Zone::IsFirstZoneLoaded outlive a loader, so a test sets them
 * before that call.
 */
#include "game/flow/ZoneLoader.h"

#include <gtest/gtest.h>

#include "game/flow/ZoneFixture.h"

using Orvane::Zone;
using Orvane::ZoneLoader;

namespace {

struct ZoneLoaderTest : ::testing::Test, zone_test::ZoneWorld {
  std::unique_ptr<engine::Object> z2Twin = std::make_unique<engine::Object>("Z2Twin");
  engine::Object* scenePlayer = nullptr;

  ZoneLoaderTest() {
    // The twin shares the ID "Z2" but not the object name, so the name of the created zone tells
    // which template was picked.
    AddZone(*z2Twin, "Z2");
    z1->GetComponent<Zone>()->PlayerLocalStartPos = {1, 0, -15};
    z2->GetComponent<Zone>()->PlayerLocalStartPos = {0, 0, 2};
  }
  ZoneLoader* MakeLoader() {
    engine::Object* o = world.CreateObject("ZoneLoader");
    o->SetActive(false);
    auto* loader = o->AddComponent<ZoneLoader>();
    loader->zones = {{z1.get(), "templates/Z1.json"}, {z2.get(), "templates/Z2.json"}, {z2Twin.get(), "twin"}};
    // The player comes later in the scene: it is not switched on yet when the loader wakes.
    scenePlayer = world.CreateObject("Miner");
    scenePlayer->SetTag("Player");
    scenePlayer->SetActive(false);
    o->SetActive(true);
    return loader;
  }
  Zone* StartZone(ZoneLoader& loader) { return loader.StartZone()->GetComponent<Zone>(); }
};

TEST_F(ZoneLoaderTest, StartsInTheSavedZoneOrTheFirstAndPutsThePlayerAtItsStart) {
  struct Case {
    const char* saved;  // nullptr: no key
    const char* templ;
    glm::vec3 player;
  };
  const Case cases[] = {
      {nullptr, "Z1", {1, 0, -15}},
      {"", "Z1", {1, 0, -15}},
      {"Nowhere", "Z1", {1, 0, -15}},
      {"Z2", "Z2", {0, 0, 2}},  // the first template with the ID wins over its twin
  };
  for (const Case& c : cases) {
    store.DeleteAll();
    if (c.saved) store.SetString("LastZone", c.saved);
    ZoneLoader* loader = MakeLoader();
    engine::Object* zone = loader->StartZone();
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(zone->Name(), c.templ) << (c.saved ? c.saved : "(none)");
    EXPECT_EQ(zone->GetTransform().Position(), glm::vec3(0.0f));
    EXPECT_TRUE(zone->ActiveInHierarchy());
    for (std::size_t i = 0; i < zone->ChildCount(); ++i) EXPECT_TRUE(zone->GetChild(i)->ActiveInHierarchy());
    EXPECT_EQ(scenePlayer->GetTransform().Position(), c.player);
    // Three entries give two refs, because Z2 and its twin share one key.
    EXPECT_EQ(loader->zoneRefs.size(), 2u);
    EXPECT_EQ(loader->zoneRefs.at("Z2").Get(), z2.get());
    // The zone is not loaded until the player is found inside it.
    EXPECT_EQ(zone->GetComponentInChildren<Orvane::MiningTerrain>()->ActiveBlocks(), 0);
    // The cases share one world, so the step lets these objects go before the next loader wakes.
    world.Destroy(zone);
    world.Destroy(&loader->GetObject());
    world.Destroy(scenePlayer);
    world.Step();
  }
}

TEST_F(ZoneLoaderTest, ClearsZonesLaidOutInTheSceneAndTheFirstZoneFlagOfAnEarlierScene) {
  Zone* laidOut = Create(*z2, {0, 0, 300});
  // A Ref reads as empty once its object is destroyed, where laidOut itself would dangle.
  engine::Ref<engine::Object> laidOutObject = &laidOut->GetObject();
  Zone::IsFirstZoneLoaded = true;  // left over from a game scene loaded before in this process
  ZoneLoader* loader = MakeLoader();
  EXPECT_FALSE(Zone::IsFirstZoneLoaded);
  world.Step();
  EXPECT_FALSE(laidOutObject);
  Zone* start = StartZone(*loader);
  // An entry loads the zone at once only while the flag is false, so the 12 blocks show that the
  // reset took effect.
  start->OnTriggerEnter(*playerCollider);
  EXPECT_EQ(start->GetObject().GetComponentInChildren<Orvane::MiningTerrain>()->ActiveBlocks(), 12);
}

}  // namespace
