#include "game/mining/MiningTerrain.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <algorithm>
#include <vector>

#include "engine/core/Object.h"
#include "game/flow/Zone.h"
#include "game/mining/TerrainFixture.h"
#include "game/mining/TerrainLayout.h"
#include "game/utils/TestLogCapture.h"

using engine::LogLevel;
using Orvane::BlockState;
using Orvane::MiningBlock;
using Orvane::MiningTerrain;
using terrain_test::Picture;

namespace {

struct MiningTerrainTest : ::testing::Test, terrain_test::TerrainWorld {
  test::LogCapture log;
  int loadedEvents = 0;
  engine::ScopedConnection loaded;

  // 3 x 3 cells over a 4 x 4 picture: an L of red (Block01) with a green (Block02) iron cell.
  //   row 2:  R . .
  //   row 1:  R . .
  //   row 0:  R R g      (g: green, translucent)
  std::string LPicture() {
    Picture p(4, 4);
    p.Palette(1, terrain_test::kRed);
    p.Palette(2, terrain_test::kGreen);
    for (int row = 0; row < 3; ++row) p.Set(0, row, terrain_test::kRed);
    p.Set(1, 0, terrain_test::kRed);
    p.Set(2, 0, terrain_test::Iron(terrain_test::kGreen));
    return Write("L.png", p);
  }
  MiningTerrain* Make(const std::string& name, const std::string& picture, engine::Object* parent = nullptr) {
    MiningTerrain* t = MakeTerrain(name, picture, parent, {10, 2, 20});
    loaded = t->OnLoaded.Add([this] { ++loadedEvents; });
    return t;
  }
  const BlockState* At(MiningTerrain& t, int x, int y) {
    for (const BlockState& r : t.blockStates)
      if (r.gridPositionX == x && r.gridPositionY == y) return &r;
    return nullptr;
  }
  // Destroys the terrain (which saves it) at the end of this frame.
  void Drop(MiningTerrain* t) {
    world.Destroy(&t->GetObject());
    Frame();
  }
};

TEST_F(MiningTerrainTest, ANewTerrainPlacesEveryCellOnTheGridInOneFrame) {
  MiningTerrain* t = Make("Quarry", LPicture());
  t->Load(true);
  Frame();
  EXPECT_EQ(loadedEvents, 1);
  EXPECT_EQ(t->NumberOfBlocks(), 5);
  EXPECT_EQ(t->ActiveBlocks(), 5);
  ASSERT_EQ(t->reference.size(), 4u);
  // Centred on (10, 2, 20), four pixels of 1 unit: cell (0, 0) stands at (8.5, 2, 18.5).
  const BlockState* corner = At(*t, 0, 3);
  ASSERT_NE(corner, nullptr);
  EXPECT_EQ(corner->worldPosition, glm::vec3(8.5f, 2.0f, 18.5f));
  ASSERT_TRUE(corner->blockObj);
  EXPECT_EQ(corner->blockObj->GetTransform().Position(), corner->worldPosition);
  EXPECT_EQ(corner->blockObj->BlockName(), "Block01");
  const BlockState* top = At(*t, 0, 1);
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->worldPosition, glm::vec3(8.5f, 2.0f, 20.5f));
  const BlockState* iron = At(*t, 2, 3);
  ASSERT_NE(iron, nullptr);
  EXPECT_EQ(iron->blockType, "Block02");
  // The container stands on the first cell.
  engine::Object* container = t->blocksContainer.Get();
  ASSERT_NE(container, nullptr);
  EXPECT_EQ(container->Name(), "BlocksContainer");
  EXPECT_EQ(container->Parent(), &t->GetObject());
  EXPECT_EQ(container->GetTransform().Position(), glm::vec3(8.5f, 2.0f, 18.5f));
  // Outside a zone an iron cell has no budget to draw from.
  EXPECT_EQ(iron->ironOres, 0);
  EXPECT_EQ(log.Count("Quarry terrain is newly created. It included 0 ores.", LogLevel::Info), 1);
}

TEST_F(MiningTerrainTest, IronCellsOfANewTerrainDrawFromTheirZoneAndReportIt) {
  engine::Object* zoneObject = world.CreateObject("Z");
  auto* zone = zoneObject->AddComponent<Orvane::Zone>();
  zone->IronAmount = 4;  // all of it placed by the layout: nothing is left to spread
  zone->MinIronPerBlock = 4;
  zone->MaxIronPerBlock = 5;  // the upper bound is excluded: always 4
  MiningTerrain* t = Make("Quarry", LPicture(), zoneObject);
  zone->Load(true);  // the zone hands its range to its terrains
  Frame();
  EXPECT_EQ(At(*t, 2, 3)->ironOres, 4);
  EXPECT_EQ(At(*t, 2, 3)->blockObj->currentIronOres, 4);
  EXPECT_EQ(At(*t, 0, 3)->ironOres, 0);
  EXPECT_EQ(t->LayoutIronPlaced(), 4);
  EXPECT_EQ(zone->IronAmount, 0);
  EXPECT_EQ(log.Count("Quarry terrain is newly created. It included 4 ores.", LogLevel::Info), 1);
}

TEST_F(MiningTerrainTest, RowByRowPlacesOnePictureRowPerFrame) {
  MiningTerrain* t = Make("Quarry", LPicture());
  t->Load(false);
  EXPECT_EQ(t->ActiveBlocks(), 3);  // row 0, as the routine starts
  Frame();
  EXPECT_EQ(t->ActiveBlocks(), 4);
  Frame();
  EXPECT_EQ(t->ActiveBlocks(), 5);
  EXPECT_EQ(loadedEvents, 0);
  Frame();
  EXPECT_EQ(loadedEvents, 1);
}

TEST_F(MiningTerrainTest, AMinedOutCellIsSavedAtZeroAndNotPlacedAgainButStillCounts) {
  MiningTerrain* t = Make("Quarry", LPicture());
  t->Load(true);
  Frame();
  MiningBlock* block = At(*t, 1, 3)->blockObj.Get();
  block->GetHit(10.0, block->GetTransform().Position(), {1, 0, 0});
  EXPECT_FALSE(At(*t, 1, 3)->blockObj);
  EXPECT_EQ(At(*t, 1, 3)->state, 0.0f);
  block = At(*t, 0, 3)->blockObj.Get();
  block->GetHit(1.0, block->GetTransform().Position(), {1, 0, 0});  // 3 of 4 hit points left
  EXPECT_EQ(t->SaveText(), "(0;3;0.75;0;0)(1;3;0;0;0)(2;3;1;0;0)(0;2;1;0;0)(0;1;1;0;0)");
  Drop(t);
  EXPECT_EQ(store.GetString("Quarry"), "(0;3;0.75;0;0)(1;3;0;0;0)(2;3;1;0;0)(0;2;1;0;0)(0;1;1;0;0)");

  MiningTerrain* again = Make("Quarry", LPicture());
  again->Load(true);
  Frame();
  EXPECT_EQ(again->NumberOfBlocks(), 5);
  EXPECT_EQ(again->ActiveBlocks(), 4);
  EXPECT_FALSE(At(*again, 1, 3)->blockObj);
  EXPECT_FLOAT_EQ(At(*again, 0, 3)->blockObj->CurrentState, 0.75f);
  EXPECT_EQ(log.Count("Quarry terrain has a save. It loaded 0 ores.", LogLevel::Info), 1);
}

TEST_F(MiningTerrainTest, ASavedEntryRestoresItsCellAndACellWithoutOneIsIntactAndEmpty) {
  store.SetString("Quarry", "(1;2;0.5;3;0)");
  Picture p(3, 3);
  p.Palette(1, terrain_test::kRed);
  p.Fill(terrain_test::kRed);
  MiningTerrain* t = Make("Quarry", Write("square.png", p));
  t->Load(true);
  Frame();
  ASSERT_EQ(t->ActiveBlocks(), 4);
  MiningBlock* half = At(*t, 1, 2)->blockObj.Get();
  ASSERT_NE(half, nullptr);
  EXPECT_FLOAT_EQ(half->CurrentState, 0.5f);
  EXPECT_EQ(half->currentHP, 2.0);
  EXPECT_EQ(half->currentIronOres, 3);
  EXPECT_EQ(half->ironOres, 3);
  for (auto [x, y] : {std::pair{0, 1}, {1, 1}, {0, 2}}) {
    MiningBlock* intact = At(*t, x, y)->blockObj.Get();
    EXPECT_FLOAT_EQ(intact->CurrentState, 1.0f);
    EXPECT_EQ(intact->currentIronOres + intact->currentGoldOres, 0);
  }
  EXPECT_EQ(log.Count("Quarry terrain has a save. It loaded 3 ores.", LogLevel::Info), 1);
}

TEST_F(MiningTerrainTest, ADamagedSaveLoadsWholeWithOneWarning) {
  store.SetString("Quarry", "(0;3;zz;2;0)(1;3;0.5;;1(2;3;0.5;1;1)");
  MiningTerrain* t = Make("Quarry", LPicture());
  t->Load(true);
  Frame();
  EXPECT_EQ(loadedEvents, 1);
  EXPECT_EQ(t->ActiveBlocks(), 5);
  EXPECT_FLOAT_EQ(At(*t, 0, 3)->state, 1.0f);
  EXPECT_EQ(At(*t, 0, 3)->ironOres, 2);
  EXPECT_EQ(At(*t, 1, 3)->ironOres, 0);
  EXPECT_EQ(At(*t, 1, 3)->goldOres, 1);
  EXPECT_EQ(At(*t, 2, 3)->goldOres, 1);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains("Quarry: 2 damaged saved entries")) << log.lines.back().text;
}

TEST_F(MiningTerrainTest, SetOresQuantityOverTwoBlocksRunsPassesUntilEverythingIsGiven) {
  Picture p(3, 2);
  p.Palette(1, terrain_test::kRed);
  p.Fill(terrain_test::kRed);
  MiningTerrain* t = Make("Pair", Write("pair.png", p));
  t->Load(true);
  Frame();
  ASSERT_EQ(t->NumberOfBlocks(), 2);
  t->SetOresQuantity("Iron", 10, 1, 3);
  int passes = 0, given = 0;
  for (const auto& line : log.lines)
    if (line.text.rfind("Excedent Iron ores added to blocks: ", 0) == 0) {
      const int pass = std::stoi(line.text.substr(36));
      EXPECT_LE(pass, 6);
      given += pass;
      ++passes;
    }
  EXPECT_GE(passes, 2);
  EXPECT_EQ(given, 10);
  for (const BlockState& r : t->blockStates) {
    EXPECT_GE(r.ironOres, 1);
    EXPECT_LE(r.ironOres, 3);
    EXPECT_EQ(r.blockObj->ironOres, r.ironOres);  // counts were replaced, not added
    EXPECT_EQ(r.goldOres, 0);
  }
  t->SetOresQuantity("Gold", 1, 1, 1);
  EXPECT_EQ(t->blockStates[0].goldOres + t->blockStates[1].goldOres, 1);
}

TEST_F(MiningTerrainTest, SetOresQuantityWithBoundsThatCanPlaceNothingLogsAnError) {
  Picture p(3, 2);
  p.Palette(1, terrain_test::kRed);
  p.Fill(terrain_test::kRed);
  MiningTerrain* t = Make("Pair", Write("pair.png", p));
  t->Load(true);
  Frame();
  for (auto [min, max] : {std::pair{1, 0}, {0, 0}, {3, 2}, {-2, 1}}) {
    const int errors = log.Count(LogLevel::Error);
    t->SetOresQuantity("Iron", 10, min, max);
    EXPECT_EQ(log.Count(LogLevel::Error), errors + 1) << min << ".." << max;
  }
  EXPECT_FALSE(log.Contains("Excedent"));
  for (const BlockState& r : t->blockStates) EXPECT_EQ(r.ironOres, 0);
}

TEST_F(MiningTerrainTest, ASecondLoadBeforeAnUnloadIsIgnoredWithAWarning) {
  MiningTerrain* t = Make("Quarry", LPicture());
  t->Load(false);
  t->Load(true);  // while the first load is still running
  Frames(5);
  t->Load(true);  // after it finished
  Frames(2);
  EXPECT_EQ(loadedEvents, 1);
  EXPECT_EQ(t->blockStates.size(), 5u);
  EXPECT_EQ(log.Count("[MiningTerrain] Quarry is already loaded; Load ignored until it is unloaded", LogLevel::Warning),
            2);
}

TEST_F(MiningTerrainTest, ATerrainWithoutAPictureLogsAnErrorAndCountsAsLoadedWithNoBlocks) {
  store.SetString("Lost", "(0;1;0.5;1;1)");
  for (const std::string& picture : {std::string(), dir + "missing.png"}) {
    MiningTerrain* t = Make("Lost", picture);
    loadedEvents = 0;
    t->Load(true);
    Frame();
    EXPECT_EQ(loadedEvents, 1);
    EXPECT_EQ(t->NumberOfBlocks(), 0);
    Drop(t);
  }
  EXPECT_EQ(log.Count(LogLevel::Error), 2);
  EXPECT_TRUE(log.Contains("[MiningTerrain] Lost has no usable layout picture"));
  EXPECT_EQ(store.GetString("Lost"), "(0;1;0.5;1;1)");  // the save waits for the picture to return
}

TEST_F(MiningTerrainTest, UnloadSavesSwitchesEverythingOffAndAnUnloadedTerrainLeavesTheSaveAlone) {
  MiningTerrain* t = Make("Quarry", LPicture());
  t->Load(true);
  Frame();
  MiningBlock* block = At(*t, 0, 1)->blockObj.Get();
  block->GetHit(2.0, block->GetTransform().Position(), {1, 0, 0});
  engine::Ref<MiningBlock> placed = block;
  t->Unload(false);
  Frames(11);  // 0.2 s
  EXPECT_TRUE(placed->GetObject().ActiveSelf());
  Frame();
  EXPECT_FALSE(placed->GetObject().ActiveSelf());
  EXPECT_TRUE(t->blockStates.empty());
  EXPECT_TRUE(t->GetObject().ActiveSelf());
  Frames(3);
  EXPECT_FALSE(t->blocksContainer->ActiveSelf());
  EXPECT_FALSE(t->GetObject().ActiveSelf());
  const std::string saved = "(0;3;1;0;0)(1;3;1;0;0)(2;3;1;0;0)(0;2;1;0;0)(0;1;0.5;0;0)";
  EXPECT_EQ(store.GetString("Quarry"), saved);
  Drop(t);
  EXPECT_EQ(store.GetString("Quarry"), saved);
}

// The list the autoplay bot picks its field from instead of walking the world: a terrain is in it
// while it is loaded, active and alive, whatever happens to it in between.
TEST_F(MiningTerrainTest, LoadedTerrainsListsTheTerrainsLoadedAndActiveAndNoOther) {
  MiningTerrain* quarry = Make("Quarry", LPicture());
  MiningTerrain* pit = Make("Pit", LPicture());
  auto listed = [] {
    std::vector<MiningTerrain*> out;
    MiningTerrain::LoadedTerrains(out);
    return out;
  };
  EXPECT_TRUE(listed().empty()) << "awake but not loaded";
  quarry->Load(true);
  Frame();
  EXPECT_EQ(listed(), std::vector<MiningTerrain*>{quarry}) << "the pit is not loaded";
  quarry->GetObject().SetActive(false);
  EXPECT_TRUE(listed().empty()) << "switched off";
  quarry->GetObject().SetActive(true);
  pit->Load(true);
  Frame();
  EXPECT_EQ(listed(), (std::vector<MiningTerrain*>{quarry, pit})) << "in the order they woke";
  quarry->Unload(true);
  Frames(12);  // the unload drops the records after 0.2 s
  EXPECT_EQ(listed(), std::vector<MiningTerrain*>{pit}) << "unloaded";
  Drop(pit);
  EXPECT_TRUE(listed().empty()) << "destroyed";
}

// A kill keeps what the store committed: a new terrain, its ore and every hit must be in the store
// by the end of their frame, or a restart would find a zone marked as set up with no ore in its
// blocks, or the ore a hit released back in the block (counted twice).
TEST_F(MiningTerrainTest, ANewTerrainItsOreAndAHitAreInTheStoreByTheEndOfTheirFrame) {
  MiningTerrain* t = Make("Quarry", LPicture());
  t->Load(true);
  Frame();
  EXPECT_EQ(store.GetString("Quarry"), t->SaveText());
  EXPECT_NE(t->SaveText().find("(2;3;1;"), std::string::npos) << "the iron cell is there, with its iron";
  t->SetOresQuantity("Gold", 5, 1, 1);
  Frame();
  EXPECT_EQ(store.GetString("Quarry"), t->SaveText());
  int gold = 0;
  for (const BlockState& r : t->blockStates) gold += r.goldOres;
  EXPECT_EQ(gold, 5);
  MiningBlock* block = At(*t, 0, 3)->blockObj.Get();
  const std::string spread = t->SaveText();
  block->GetHit(1.0, block->GetTransform().Position(), {1, 0, 0});
  Frame();
  EXPECT_EQ(store.GetString("Quarry"), t->SaveText());
  EXPECT_NE(store.GetString("Quarry"), spread);
  EXPECT_EQ(store.GetString("Quarry").rfind("(0;3;0.75;", 0), 0u);
  block = At(*t, 1, 3)->blockObj.Get();
  block->GetHit(10.0, block->GetTransform().Position(), {1, 0, 0});  // mined out: switched off at once
  Frame();
  EXPECT_NE(store.GetString("Quarry").find("(1;3;0;"), std::string::npos) << store.GetString("Quarry");
}

TEST_F(MiningTerrainTest, AnUnloadOverFramesSwitchesALargeFieldOffABatchAFrameAndAnInstantOneAtOnce) {
  Picture p(12, 12);  // 11 x 11 red cells
  p.Palette(1, terrain_test::kRed);
  for (int x = 0; x < 11; ++x)
    for (int y = 0; y < 11; ++y) p.Set(x, y, terrain_test::kRed);
  const std::string field = Write("Field.png", p);
  for (bool instant : {false, true}) {
    MiningTerrain* t = Make(instant ? "FieldNow" : "Field", field);
    t->Load(true);
    Frame();
    std::vector<engine::Ref<MiningBlock>> blocks;
    for (const BlockState& r : t->blockStates) blocks.emplace_back(r.blockObj);
    ASSERT_EQ(blocks.size(), 121u);
    auto on = [&] {
      return std::count_if(blocks.begin(), blocks.end(),
                           [](const auto& b) { return b && b->GetObject().ActiveSelf(); });
    };
    t->Unload(instant);
    Frames(12);  // 0.2 s: the records go at once, the blocks from this frame on
    EXPECT_TRUE(t->blockStates.empty()) << instant;
    std::vector<long> seen{on()};
    for (int i = 0; i < 10 && seen.back() > 0; ++i) {
      Frame();
      seen.push_back(on());
    }
    EXPECT_EQ(seen.back(), 0) << instant;
    if (instant) {
      EXPECT_EQ(seen.front(), 0) << "all in one frame";
      continue;
    }
    EXPECT_GT(seen.front(), 0) << "not all in one frame";
    EXPECT_LT(seen.front(), 121) << "the first batch goes with the records";
    for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_LT(seen[i], seen[i - 1]) << "frame " << i;
  }
}

TEST_F(MiningTerrainTest, PausingTheAppSavesALoadedTerrain) {
  MiningTerrain* t = Make("Quarry", LPicture());
  t->Load(false);
  Frame();
  world.SetApplicationPaused(true);  // mid-load: a part of the field would lose the rest
  EXPECT_FALSE(store.HasKey("Quarry"));
  world.SetApplicationPaused(false);
  Frames(3);
  world.SetApplicationPaused(true);
  EXPECT_EQ(store.GetString("Quarry"), "(0;3;1;0;0)(1;3;1;0;0)(2;3;1;0;0)(0;2;1;0;0)(0;1;1;0;0)");
}

}  // namespace

namespace {

TEST_F(MiningTerrainTest, ATerrainDestroyedWithoutAnUnloadGivesItsBlocksBackToThePool) {
  MiningTerrain* t = Make("Quarry", LPicture());
  t->Load(true);
  engine::Ref<MiningBlock> block = At(*t, 0, 3)->blockObj;
  ASSERT_TRUE(block);
  Drop(t);
  ASSERT_TRUE(block);  // the pool still has it
  EXPECT_FALSE(block->GetObject().ActiveSelf());
}

// Pictures found by fuzzing, each refused at once with a reason. The Targa (31 bytes that read as
// 18254 x 552 pixels) took minutes to decode and walk; the JPEG wrote past a Huffman table in
// stb_image; the PNM's size overflowed an int. Only PNG is read now, and its size is checked from
// the header before any pixel is decoded.
TEST(MiningTerrainLayout, PicturesThatAreNotSmallPngsAreRefusedWithAReason) {
  // A PNG signature and a header chunk for 18254 x 552 pixels (stb reads the size without the CRC).
  const std::string hugePng("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x47\x4e\0\0\x02\x28\x08\x06\0\0\0\0\0\0\0", 33);
  const std::pair<std::string, const char*> cases[] = {
      {std::string("\x50\x00\x0a\x50\x57\x00\x00\x00\x00\x00\x00\x00\x4e\x47\x28\x02\x08\x00\x2f\x9b\x9b\xc5"
                   "\x9b\x9b\x9b\x9b\x8b\x9b\x9b\x9b\x00",
                   31),
       "unknown image type"},
      {std::string("\xff\xff\xff\xff\xff\xff\xff\xff\xff\xd8\xff\xc4\xcd\xea\x03\x00\x80\x60\x00\x00\x21\x1f"
                   "\x12\x85\xc1\x92\xf6\x6a\x0c\x11\xff",
                   31),
       "unknown image type"},
      {"P6\t6\t24\r" + std::string(40, '2'), "unknown image type"},
      {hugePng, "at most 512 x 512 pixels, not 18254 x 552"},
  };
  const std::string path =
      (std::filesystem::temp_directory_path() / ("orvane-layout-" + std::to_string(::getpid()))).string();
  for (const auto& [bytes, reason] : cases) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    Orvane::TerrainLayout layout;
    std::string error;
    EXPECT_FALSE(MiningTerrain::ReadLayout(path, layout, error)) << reason;
    EXPECT_NE(error.find(reason), std::string::npos) << error;
  }
  std::filesystem::remove(path);
}

}  // namespace
