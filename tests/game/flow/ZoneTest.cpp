#include "game/flow/Zone.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/data/ContentLibrary.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/flow/ZoneFixture.h"
#include "game/mining/MiningTerrain.h"
#include "game/mining/TerrainLayout.h"
#include "game/train/RailSpawner.h"

using Orvane::MiningTerrain;
using Orvane::Zone;

namespace {

struct ZoneTest : ::testing::Test, zone_test::ZoneWorld {
  std::vector<std::string> heard;
  engine::ScopedConnection enter =
      Zone::OnZoneEnter.Add([this](Orvane::ZoneView& z) { heard.push_back("enter " + z.ID); });
  engine::ScopedConnection exit =
      Zone::OnZoneExit.Add([this](Orvane::ZoneView& z) { heard.push_back("exit " + z.ID); });
  void SetUp() override { Zone::IsFirstZoneLoaded = false; }
  static MiningTerrain* TerrainOf(Zone& z) { return z.GetObject().GetComponentInChildren<MiningTerrain>(); }
};

TEST_F(ZoneTest, TheFirstEntryLoadsTheZoneAtOnceAndSpreadsItsOresOncePerSave) {
  Zone* zone = Create(*z1);
  zone->OnTriggerEnter(*playerCollider);
  EXPECT_EQ(Zone::Current(), zone);
  EXPECT_TRUE(Zone::IsFirstZoneLoaded);
  EXPECT_EQ(heard, (std::vector<std::string>{"enter Z1"}));
  MiningTerrain* terrain = TerrainOf(*zone);
  EXPECT_EQ(terrain->ActiveBlocks(), 12);  // in the same call
  EXPECT_EQ(zone->totalOfBlocks, 12);
  EXPECT_EQ(store.GetInt("Z1-Setup"), 1);
  EXPECT_EQ(Ores(*terrain, true), 10);
  EXPECT_EQ(Ores(*terrain, false), 4);

  // The next run: the terrain restores its save and the ores are not spread again.
  world.Destroy(&zone->GetObject());
  world.Step();
  log.lines.clear();
  Zone::IsFirstZoneLoaded = false;
  Zone* again = Create(*z1);
  again->OnTriggerEnter(*playerCollider);
  EXPECT_EQ(Spread("Iron") + Spread("Gold"), 0);
  EXPECT_EQ(Ores(*TerrainOf(*again), true), 10);
  EXPECT_EQ(Ores(*TerrainOf(*again), false), 4);
  EXPECT_TRUE(log.Contains("Z1Field terrain has a save. It loaded 10 ores."));
}

TEST_F(ZoneTest, IronThatTheLayoutsPlacedIsTakenOffTheAmountToSpread) {
  // Z1Field: 12 blocks; a second terrain of 10 iron cells holding 4 each (40 in all).
  terrain_test::Picture p(6, 3);
  p.Palette(1, terrain_test::kBlue);
  p.Fill(terrain_test::Iron(terrain_test::kBlue));
  engine::Object* iron = z1->AddChild(std::make_unique<engine::Object>("IronField"));
  iron->AddComponent<MiningTerrain>()->diagram = Write("iron.png", p);
  for (auto [amount, spread] : {std::pair{100, 60}, {30, 0}}) {
    store.DeleteAll();
    log.lines.clear();
    Zone::IsFirstZoneLoaded = false;
    z1->GetComponent<Zone>()->IronAmount = amount;
    z1->GetComponent<Zone>()->MinIronPerBlock = 4;
    z1->GetComponent<Zone>()->MaxIronPerBlock = 5;
    Zone* zone = Create(*z1);
    zone->OnTriggerEnter(*playerCollider);
    EXPECT_EQ(zone->totalOfBlocks, 22);
    EXPECT_EQ(zone->IronAmount, std::max(amount - 40, 0));
    // Shares are truncated: 60 * 12 / 22 = 32 and 60 * 10 / 22 = 27.
    EXPECT_EQ(Spread("Iron"), spread ? 32 + 27 : 0) << amount;
    world.Destroy(&zone->GetObject());
    world.Step();
  }
}

TEST_F(ZoneTest, LeavingUnloadsAndCreatesTheNextZoneOneChildPerFrameWhereTheRailLeadsOn) {
  Zone* zone = Create(*z1);
  zone->OnTriggerEnter(*playerCollider);
  zone->OnTriggerExit(*playerCollider);
  EXPECT_EQ(Zone::Current(), nullptr);
  EXPECT_EQ(Zone::Last(), zone);
  EXPECT_EQ(heard.back(), "exit Z1");
  EXPECT_EQ(store.GetString("LastZone"), "Z2");
  // Z2's rail starts 10 units behind its root; Z1's transition rail ends at (0, 0, 50).
  EXPECT_TRUE(log.Contains("[Zone] Instantiating next zone Z2 with offset (0, 0, 10) at position (0, 0, 60)"));
  Zone* next = nullptr;
  std::vector<Zone*> zones;
  world.FindObjectsOfType(zones);
  for (Zone* z : zones)
    if (z != zone) next = z;
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->GetTransform().Position(), glm::vec3(0, 0, 60));
  engine::Object& copy = next->GetObject();
  ASSERT_EQ(copy.ChildCount(), 3u);
  auto activeChildren = [&] {
    int n = 0;
    for (std::size_t i = 0; i < copy.ChildCount(); ++i) n += copy.GetChild(i)->ActiveSelf();
    return n;
  };
  EXPECT_EQ(activeChildren(), 1);
  EXPECT_TRUE(z2->ActiveSelf());  // the template is left as it was
  EXPECT_TRUE(z2->GetChild(1)->ActiveSelf());
  world.Step();
  EXPECT_EQ(activeChildren(), 2);
  world.Step();
  EXPECT_EQ(activeChildren(), 3);
  EXPECT_EQ(TerrainOf(*next)->ActiveBlocks(), 0);
  world.Step();
  EXPECT_EQ(TerrainOf(*next)->ActiveBlocks(), 4);  // then a picture row per frame
  RunFor(0.5);
  EXPECT_EQ(TerrainOf(*next)->ActiveBlocks(), 12);
  EXPECT_EQ(store.GetInt("Z2-Setup"), 1);
  EXPECT_FALSE(TerrainOf(*zone) && TerrainOf(*zone)->GetObject().ActiveSelf());  // Z1's field unloaded
  EXPECT_EQ(zone->totalOfBlocks, 0);
}

TEST_F(ZoneTest, TheNextZonesRailIsLaidOutOverFramesWhileTheZoneItStartsInLaysItOutAtOnce) {
  z2->AddChild(std::make_unique<engine::Object>("RailSpawner"))->AddComponent<Orvane::RailSpawner>();
  z2->GetComponent<Zone>()->NumberOfSegments = 10;
  z1->AddChild(std::make_unique<engine::Object>("RailSpawner"))->AddComponent<Orvane::RailSpawner>();
  Zone* zone = Create(*z1);
  EXPECT_TRUE(zone->GetObject().GetComponentInChildren<Orvane::RailSpawner>()->IsLaidOut());
  zone->OnTriggerEnter(*playerCollider);
  zone->OnTriggerExit(*playerCollider);
  std::vector<Zone*> zones;
  world.FindObjectsOfType(zones);
  Zone* next = zones.front() == zone ? zones.back() : zones.front();
  ASSERT_NE(next, zone);
  Orvane::RailSpawner* rail = next->GetObject().GetComponentInChildren<Orvane::RailSpawner>(true);
  ASSERT_NE(rail, nullptr);
  std::vector<int> laidOut{rail->LaidOutSegments()};
  for (int i = 0; i < 30 && !(rail->IsLaidOut() && rail->IsActiveAndEnabled()); ++i) {
    world.Step();
    laidOut.push_back(rail->LaidOutSegments());
  }
  EXPECT_TRUE(rail->IsLaidOut());
  EXPECT_EQ(laidOut.front(), 0) << "told to spread before it is switched on";
  EXPECT_EQ(laidOut.back(), 10);
  EXPECT_GE(std::count_if(laidOut.begin(), laidOut.end(), [](int n) { return n > 0 && n < 10; }), 2)
      << "frames with a part of the rail";
  EXPECT_FLOAT_EQ(next->SegmentDivision, 0.1f);
}

TEST_F(ZoneTest, EnteringTheNextZoneClearsTheLastButComingBackToTheSameZoneDoesNot) {
  Zone* first = Create(*z1);
  engine::Ref<engine::Object> firstObject = &first->GetObject();
  first->OnTriggerEnter(*playerCollider);
  first->OnTriggerExit(*playerCollider);
  first->OnTriggerEnter(*playerCollider);  // straight back in
  EXPECT_EQ(Zone::Current(), first);
  RunFor(31);
  ASSERT_TRUE(firstObject);
  EXPECT_TRUE(firstObject->ActiveSelf());

  first->OnTriggerExit(*playerCollider);
  std::vector<Zone*> zones;
  world.FindObjectsOfType(zones);
  Zone* second = zones.back() == first ? zones.front() : zones.back();
  ASSERT_NE(second, first);
  second->OnTriggerEnter(*playerCollider);
  RunFor(4.9);
  EXPECT_TRUE(firstObject->ActiveSelf());
  RunFor(0.2);
  EXPECT_FALSE(firstObject->ActiveSelf());
  EXPECT_FALSE(firstObject->GetChild(0)->ActiveSelf());
  RunFor(24.8);
  EXPECT_TRUE(firstObject);
  RunFor(0.2);
  EXPECT_FALSE(firstObject);
  EXPECT_EQ(Zone::Last(), nullptr);  // reads as nothing once destroyed
}

TEST_F(ZoneTest, LeavingTheLastZoneCreatesNothingAndKeepsTheSavedZone) {
  store.SetString("LastZone", "Z2");
  Zone* last = Create(*z2);
  last->OnTriggerEnter(*playerCollider);
  last->OnTriggerExit(*playerCollider);
  RunFor(0.5);
  std::vector<Zone*> zones;
  world.FindObjectsOfType(zones);
  EXPECT_EQ(zones.size(), 1u);
  EXPECT_EQ(store.GetString("LastZone"), "Z2");
}

TEST_F(ZoneTest, LeavingAZoneThatNeverLoadedSkipsTheUnload) {
  Zone::IsFirstZoneLoaded = true;
  Zone* zone = Create(*z1);
  zone->OnTriggerEnter(*playerCollider);  // not the first zone: the zone is not loaded on entry
  zone->OnTriggerExit(*playerCollider);
  RunFor(0.5);
  EXPECT_TRUE(TerrainOf(*zone));
  EXPECT_EQ(log.Count(engine::LogLevel::Error) + log.Count(engine::LogLevel::Warning), 0);
}

// Z1's trigger volume, for tests through the physics world; copies of Z1 start switched off.
void GiveZ1AVolume(zone_test::ZoneWorld& w) {
  w.world.GetSubsystem<engine::PhysicsSystem>();
  w.z1->SetActive(false);
  auto* volume = w.z1->AddComponent<engine::BoxCollider>();
  volume->isTrigger = true;
  volume->size = {40, 10, 80};
}

// The player's body: a kinematic sphere tagged "Player" at the origin.
engine::Object* AddPlayerBody(engine::World& world) {
  engine::Object* body = world.CreateObject("Player");
  body->SetTag("Player");
  body->SetActive(false);
  body->AddComponent<engine::SphereCollider>()->radius = 0.5f;
  body->AddComponent<engine::Rigidbody>()->isKinematic = true;
  body->SetActive(true);
  return body;
}

// Through real trigger volumes: the first physics step finds the player inside.
TEST_F(ZoneTest, ThePlayersBodyInsideTheTriggerMakesTheZoneCurrentInTheFirstStep) {
  GiveZ1AVolume(*this);
  Zone* zone = Create(*z1);
  zone->GetObject().SetActive(true);
  engine::Object* body = AddPlayerBody(world);
  world.Step(world.Clock().fixedDeltaTime);
  EXPECT_EQ(Zone::Current(), zone);
  EXPECT_EQ(TerrainOf(*zone)->ActiveBlocks(), 12);
  body->GetTransform().SetPosition({100, 0, 0});
  world.Step(world.Clock().fixedDeltaTime);
  EXPECT_EQ(Zone::Current(), nullptr);
  EXPECT_EQ(store.GetString("LastZone"), "Z2");
}

// The engine reports an exit when a collider goes away; the zone or the player destroyed (a
// scene torn down at quit) is not the player leaving: no next zone, "LastZone" left as it was.
TEST_F(ZoneTest, DestroyingTheZoneOrThePlayerInsideItIsNotLeavingIt) {
  GiveZ1AVolume(*this);
  for (const bool zoneFirst : {true, false}) {
    store.DeleteKey("LastZone");
    Zone* zone = Create(*z1);
    zone->GetObject().SetActive(true);
    engine::Object* body = AddPlayerBody(world);
    world.Step(world.Clock().fixedDeltaTime);
    ASSERT_EQ(Zone::Current(), zone) << zoneFirst;
    world.DestroyImmediate(zoneFirst ? &zone->GetObject() : body);
    world.DestroyImmediate(zoneFirst ? body : &zone->GetObject());
    RunFor(0.5);
    std::vector<Zone*> zones;
    world.FindObjectsOfType(zones);
    EXPECT_TRUE(zones.empty()) << zoneFirst << ": no next zone was created";
    EXPECT_FALSE(store.HasKey("LastZone")) << zoneFirst;
  }
}

}  // namespace

namespace {

// One block cell of a zone template's terrains, placed as the terrain places it, in the zone's
// own space.
struct PlacedCell {
  std::string terrain;
  Orvane::LayoutCell cell;
  float distance = 0.0f;  // from the miner's start, on the ground
};

// Every block cell of the zone template's terrains, nearest to `from` first.
std::vector<PlacedCell> CellsByDistance(const engine::ContentLibrary& library, const engine::Object& root,
                                        glm::vec3 from) {
  std::vector<MiningTerrain*> terrains;
  root.GetComponentsInChildren(terrains, true);
  std::vector<PlacedCell> cells;
  for (const MiningTerrain* terrain : terrains) {
    glm::vec3 centre(0.0f);  // zone templates neither turn nor scale their terrains
    for (const engine::Object* o = &terrain->GetObject(); o && o != &root; o = o->Parent())
      centre += o->GetTransform().LocalPosition();
    Orvane::TerrainLayout layout;
    std::string error;
    EXPECT_TRUE(MiningTerrain::ReadLayout(library.Dir() + "/" + terrain->diagram, layout, error)) << error;
    const glm::vec3 first = MiningTerrain::FirstCellPosition(centre, layout, terrain->blockDistance);
    for (const Orvane::LayoutCell& cell : layout.Cells()) {
      const glm::vec3 at = first + glm::vec3(cell.column, 0.0f, cell.row) * terrain->blockDistance;
      cells.push_back(
          {terrain->GetObject().Name(), cell, glm::distance(glm::vec2(at.x, at.z), glm::vec2(from.x, from.z))});
    }
  }
  std::stable_sort(cells.begin(), cells.end(), [](const auto& a, const auto& b) { return a.distance < b.distance; });
  return cells;
}

// The shipped zones: the blocks a player meets first where the miner starts in a zone (where a
// new game begins, and where the train sets the miner down in a zone it rides into) are iron
// cells, so the first hits pay; holding MinIronPerBlock each at least, they pay for the first
// few segments of the zone's rail.
TEST(ZoneContent, TheFirstBlocksMetWhereTheMinerStartsHoldIronForTheFirstSegments) {
  constexpr std::size_t kFirstBlocks = 4;
  constexpr int kFirstSegments = 3;
  engine::ContentLibrary library(ORVANE_SOURCE_DIR "/content");
  std::vector<std::string> errors;
  ASSERT_TRUE(library.LoadProject(errors));
  int zones = 0;
  for (const std::string& file : library.ListFiles("templates")) {
    const engine::Object* root = library.GetTemplate(file, errors);
    const Zone* zone = root ? root->GetComponent<Zone>() : nullptr;
    if (!zone || !root->GetComponentInChildren<MiningTerrain>(true)) continue;  // look-at scenes' zones
    ++zones;
    const std::vector<PlacedCell> cells = CellsByDistance(library, *root, zone->PlayerLocalStartPos);
    ASSERT_GE(cells.size(), kFirstBlocks) << file;
    for (std::size_t i = 0; i < kFirstBlocks; ++i)
      EXPECT_TRUE(cells[i].cell.iron) << file << ": block " << i + 1 << " from the start, " << cells[i].terrain
                                      << " cell (" << cells[i].cell.gridPositionX << ", " << cells[i].cell.gridPositionY
                                      << ") " << cells[i].distance << " units away, holds no iron";
    EXPECT_GE(static_cast<int>(kFirstBlocks) * zone->MinIronPerBlock, kFirstSegments * zone->IronToBuild)
        << file << ": the first blocks pay for fewer than " << kFirstSegments << " segments";
  }
  EXPECT_GT(zones, 0) << "no zone template with terrains in the content";
}

}  // namespace
